# Empty custom commands generated dependencies file for resources_test_autogen.
# This may be replaced when dependencies are built.
