# Empty dependencies file for modem_dialer_test.
# This may be replaced when dependencies are built.
