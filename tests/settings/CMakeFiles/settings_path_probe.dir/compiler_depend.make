# Empty compiler generated dependencies file for settings_path_probe.
# This may be replaced when dependencies are built.
