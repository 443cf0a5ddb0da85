# Empty compiler generated dependencies file for platform_ui.
# This may be replaced when dependencies are built.
