# Empty dependencies file for settings.
# This may be replaced when dependencies are built.
