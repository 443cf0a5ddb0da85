# Empty compiler generated dependencies file for encoder.
# This may be replaced when dependencies are built.
