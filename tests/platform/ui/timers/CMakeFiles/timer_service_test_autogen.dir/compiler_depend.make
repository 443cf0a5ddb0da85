# Empty custom commands generated dependencies file for timer_service_test_autogen.
# This may be replaced when dependencies are built.
