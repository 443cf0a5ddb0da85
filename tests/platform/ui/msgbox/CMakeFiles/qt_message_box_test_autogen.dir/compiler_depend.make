# Empty custom commands generated dependencies file for qt_message_box_test_autogen.
# This may be replaced when dependencies are built.
