# Empty dependencies file for dialogs_save_test.
# This may be replaced when dependencies are built.
