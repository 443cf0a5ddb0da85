# CMAKE generated file: DO NOT EDIT!
# Timestamp file for custom commands dependencies management for app_start_up_test_autogen.
