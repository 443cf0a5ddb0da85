# Empty dependencies file for fakemodem_test.
# This may be replaced when dependencies are built.
