# CMAKE generated file: DO NOT EDIT!
# Timestamp file for custom commands dependencies management for settings_kill_test_autogen.
