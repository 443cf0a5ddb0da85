# Empty custom commands generated dependencies file for platform_text_autogen.
# This may be replaced when dependencies are built.
