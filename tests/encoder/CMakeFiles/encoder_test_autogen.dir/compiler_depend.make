# Empty custom commands generated dependencies file for encoder_test_autogen.
# This may be replaced when dependencies are built.
