# Empty custom commands generated dependencies file for kotobel2_autogen.
# This may be replaced when dependencies are built.
