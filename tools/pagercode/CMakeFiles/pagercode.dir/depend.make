# Empty dependencies file for pagercode.
# This may be replaced when dependencies are built.
