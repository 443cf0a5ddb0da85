# Empty dependencies file for app_test_support.
# This may be replaced when dependencies are built.
