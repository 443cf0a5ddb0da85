# Empty compiler generated dependencies file for platform_profile.
# This may be replaced when dependencies are built.
