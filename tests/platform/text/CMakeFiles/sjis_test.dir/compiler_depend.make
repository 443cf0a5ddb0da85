# Empty compiler generated dependencies file for sjis_test.
# This may be replaced when dependencies are built.
