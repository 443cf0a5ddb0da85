# CMAKE generated file: DO NOT EDIT!
# Timestamp file for compiler generated dependencies management for qt_message_box_test.
