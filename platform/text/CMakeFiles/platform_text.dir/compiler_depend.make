# Empty compiler generated dependencies file for platform_text.
# This may be replaced when dependencies are built.
