# CMAKE generated file: DO NOT EDIT!
# Timestamp file for custom commands dependencies management for dialogs_phonebook_test_autogen.
