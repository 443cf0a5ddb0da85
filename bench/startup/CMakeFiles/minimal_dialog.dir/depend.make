# Empty dependencies file for minimal_dialog.
# This may be replaced when dependencies are built.
