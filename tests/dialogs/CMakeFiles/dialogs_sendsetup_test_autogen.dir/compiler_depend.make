# Empty custom commands generated dependencies file for dialogs_sendsetup_test_autogen.
# This may be replaced when dependencies are built.
