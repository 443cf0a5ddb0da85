# Empty custom commands generated dependencies file for default_settings.
# This may be replaced when dependencies are built.
