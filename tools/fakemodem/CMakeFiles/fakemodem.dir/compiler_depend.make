# Empty compiler generated dependencies file for fakemodem.
# This may be replaced when dependencies are built.
