# Empty dependencies file for dialogs_modemsetup_test.
# This may be replaced when dependencies are built.
