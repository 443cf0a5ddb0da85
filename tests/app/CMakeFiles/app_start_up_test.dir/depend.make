# Empty dependencies file for app_start_up_test.
# This may be replaced when dependencies are built.
