# Empty compiler generated dependencies file for settings.
# This may be replaced when dependencies are built.
