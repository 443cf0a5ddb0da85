# Empty dependencies file for settings_record_test.
# This may be replaced when dependencies are built.
