# Empty dependencies file for qt_message_box_test.
# This may be replaced when dependencies are built.
