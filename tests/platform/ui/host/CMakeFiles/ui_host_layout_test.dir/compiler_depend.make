# Empty compiler generated dependencies file for ui_host_layout_test.
# This may be replaced when dependencies are built.
