# Empty custom commands generated dependencies file for modem_autogen.
# This may be replaced when dependencies are built.
