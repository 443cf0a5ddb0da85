# Empty dependencies file for profile_scale_test.
# This may be replaced when dependencies are built.
