# Empty custom commands generated dependencies file for platform_serial_autogen.
# This may be replaced when dependencies are built.
