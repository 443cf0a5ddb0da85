# CMAKE generated file: DO NOT EDIT!
# Timestamp file for compiler generated dependencies management for app_setup_buttons_test.
