# Empty dependencies file for timer_service_test.
# This may be replaced when dependencies are built.
