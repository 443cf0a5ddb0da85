# Empty custom commands generated dependencies file for app_start_up_test_autogen.
# This may be replaced when dependencies are built.
