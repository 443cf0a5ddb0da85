# CMAKE generated file: DO NOT EDIT!
# Timestamp file for compiler generated dependencies management for ui_host_loops_test.
