# Empty dependencies file for dialogs_setupmenu_test.
# This may be replaced when dependencies are built.
