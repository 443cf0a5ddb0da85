# Empty compiler generated dependencies file for pagercode_tool_test.
# This may be replaced when dependencies are built.
