# Empty dependencies file for ui_host_controls_test.
# This may be replaced when dependencies are built.
