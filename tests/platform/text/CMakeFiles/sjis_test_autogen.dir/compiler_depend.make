# Empty custom commands generated dependencies file for sjis_test_autogen.
# This may be replaced when dependencies are built.
