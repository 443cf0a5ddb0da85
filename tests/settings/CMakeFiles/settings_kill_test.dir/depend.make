# Empty dependencies file for settings_kill_test.
# This may be replaced when dependencies are built.
