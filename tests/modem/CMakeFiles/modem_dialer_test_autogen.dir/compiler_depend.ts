# CMAKE generated file: DO NOT EDIT!
# Timestamp file for custom commands dependencies management for modem_dialer_test_autogen.
