# Empty compiler generated dependencies file for ui_host_app_test.
# This may be replaced when dependencies are built.
