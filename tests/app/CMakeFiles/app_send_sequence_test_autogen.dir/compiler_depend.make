# Empty custom commands generated dependencies file for app_send_sequence_test_autogen.
# This may be replaced when dependencies are built.
