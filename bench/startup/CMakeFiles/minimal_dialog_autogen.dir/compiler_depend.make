# Empty custom commands generated dependencies file for minimal_dialog_autogen.
# This may be replaced when dependencies are built.
