# Empty custom commands generated dependencies file for dialogs_phonebook_test_autogen.
# This may be replaced when dependencies are built.
