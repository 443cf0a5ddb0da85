# Empty custom commands generated dependencies file for fakemodem_autogen.
# This may be replaced when dependencies are built.
