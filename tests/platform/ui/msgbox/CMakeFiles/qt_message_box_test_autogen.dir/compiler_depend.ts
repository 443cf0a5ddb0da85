# CMAKE generated file: DO NOT EDIT!
# Timestamp file for custom commands dependencies management for qt_message_box_test_autogen.
