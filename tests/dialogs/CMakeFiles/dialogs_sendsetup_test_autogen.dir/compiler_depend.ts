# CMAKE generated file: DO NOT EDIT!
# Timestamp file for custom commands dependencies management for dialogs_sendsetup_test_autogen.
