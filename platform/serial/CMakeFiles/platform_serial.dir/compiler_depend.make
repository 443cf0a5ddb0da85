# Empty compiler generated dependencies file for platform_serial.
# This may be replaced when dependencies are built.
