# Empty compiler generated dependencies file for templateshots_test.
# This may be replaced when dependencies are built.
