# CMAKE generated file: DO NOT EDIT!
# Timestamp file for custom commands dependencies management for sjis_test_autogen.
