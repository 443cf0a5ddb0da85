# Empty dependencies file for test_support_ui.
# This may be replaced when dependencies are built.
