# Empty compiler generated dependencies file for resources_test.
# This may be replaced when dependencies are built.
