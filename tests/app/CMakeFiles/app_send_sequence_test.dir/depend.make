# Empty dependencies file for app_send_sequence_test.
# This may be replaced when dependencies are built.
