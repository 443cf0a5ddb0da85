# Empty custom commands generated dependencies file for settings_kill_test_autogen.
# This may be replaced when dependencies are built.
