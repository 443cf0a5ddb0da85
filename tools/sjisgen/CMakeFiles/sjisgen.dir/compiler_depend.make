# Empty compiler generated dependencies file for sjisgen.
# This may be replaced when dependencies are built.
