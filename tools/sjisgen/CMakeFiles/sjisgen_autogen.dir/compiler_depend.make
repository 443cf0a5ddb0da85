# Empty custom commands generated dependencies file for sjisgen_autogen.
# This may be replaced when dependencies are built.
