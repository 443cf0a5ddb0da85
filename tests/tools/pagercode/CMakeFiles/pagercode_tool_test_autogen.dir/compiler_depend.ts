# CMAKE generated file: DO NOT EDIT!
# Timestamp file for custom commands dependencies management for pagercode_tool_test_autogen.
