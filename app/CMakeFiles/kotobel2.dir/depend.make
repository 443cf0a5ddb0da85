# Empty dependencies file for kotobel2.
# This may be replaced when dependencies are built.
