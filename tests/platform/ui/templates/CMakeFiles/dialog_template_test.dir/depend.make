# Empty dependencies file for dialog_template_test.
# This may be replaced when dependencies are built.
