# Empty custom commands generated dependencies file for dialog_template_test_autogen.
# This may be replaced when dependencies are built.
