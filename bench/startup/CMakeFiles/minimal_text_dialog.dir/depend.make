# Empty dependencies file for minimal_text_dialog.
# This may be replaced when dependencies are built.
