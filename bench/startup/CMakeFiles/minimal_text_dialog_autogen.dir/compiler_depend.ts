# CMAKE generated file: DO NOT EDIT!
# Timestamp file for custom commands dependencies management for minimal_text_dialog_autogen.
