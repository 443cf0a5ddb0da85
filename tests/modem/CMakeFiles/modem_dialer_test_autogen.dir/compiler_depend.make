# Empty custom commands generated dependencies file for modem_dialer_test_autogen.
# This may be replaced when dependencies are built.
