# Empty compiler generated dependencies file for app_setup_buttons_test.
# This may be replaced when dependencies are built.
