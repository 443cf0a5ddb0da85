# Empty custom commands generated dependencies file for resources_other_files.
# This may be replaced when dependencies are built.
