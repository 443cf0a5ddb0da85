# Empty dependencies file for templateshots.
# This may be replaced when dependencies are built.
