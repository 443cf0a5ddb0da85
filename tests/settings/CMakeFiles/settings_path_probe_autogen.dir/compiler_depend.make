# Empty custom commands generated dependencies file for settings_path_probe_autogen.
# This may be replaced when dependencies are built.
