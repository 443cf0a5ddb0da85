# Empty custom commands generated dependencies file for minimal_text_dialog_autogen.
# This may be replaced when dependencies are built.
