# Empty dependencies file for dialogs_phonebook_test.
# This may be replaced when dependencies are built.
