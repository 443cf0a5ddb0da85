# CMAKE generated file: DO NOT EDIT!
# Timestamp file for custom commands dependencies management for ui_host_keyboard_test_autogen.
