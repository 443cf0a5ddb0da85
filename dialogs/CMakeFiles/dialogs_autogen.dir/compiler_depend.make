# Empty custom commands generated dependencies file for dialogs_autogen.
# This may be replaced when dependencies are built.
