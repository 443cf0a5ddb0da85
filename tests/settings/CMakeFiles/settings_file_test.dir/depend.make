# Empty dependencies file for settings_file_test.
# This may be replaced when dependencies are built.
