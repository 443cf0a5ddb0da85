# CMAKE generated file: DO NOT EDIT!
# Timestamp file for custom commands dependencies management for timer_service_test_autogen.
