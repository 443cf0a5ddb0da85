# Empty dependencies file for modem.
# This may be replaced when dependencies are built.
