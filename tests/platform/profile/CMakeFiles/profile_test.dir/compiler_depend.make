# Empty compiler generated dependencies file for profile_test.
# This may be replaced when dependencies are built.
