# Empty dependencies file for ui_host_keyboard_test.
# This may be replaced when dependencies are built.
