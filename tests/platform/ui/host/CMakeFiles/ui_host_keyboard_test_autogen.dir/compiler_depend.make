# Empty custom commands generated dependencies file for ui_host_keyboard_test_autogen.
# This may be replaced when dependencies are built.
