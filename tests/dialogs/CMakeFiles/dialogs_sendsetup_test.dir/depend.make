# Empty dependencies file for dialogs_sendsetup_test.
# This may be replaced when dependencies are built.
