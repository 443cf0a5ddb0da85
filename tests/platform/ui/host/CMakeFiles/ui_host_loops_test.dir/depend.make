# Empty dependencies file for ui_host_loops_test.
# This may be replaced when dependencies are built.
