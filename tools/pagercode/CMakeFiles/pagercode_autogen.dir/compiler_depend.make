# Empty custom commands generated dependencies file for pagercode_autogen.
# This may be replaced when dependencies are built.
