# Empty compiler generated dependencies file for dialogs_test_support.
# This may be replaced when dependencies are built.
