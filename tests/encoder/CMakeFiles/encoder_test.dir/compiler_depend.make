# Empty compiler generated dependencies file for encoder_test.
# This may be replaced when dependencies are built.
