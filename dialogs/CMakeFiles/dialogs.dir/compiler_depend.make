# Empty compiler generated dependencies file for dialogs.
# This may be replaced when dependencies are built.
