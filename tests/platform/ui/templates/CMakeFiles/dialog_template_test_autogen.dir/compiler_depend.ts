# CMAKE generated file: DO NOT EDIT!
# Timestamp file for custom commands dependencies management for dialog_template_test_autogen.
