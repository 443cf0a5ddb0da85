# Empty compiler generated dependencies file for settings_bench.
# This may be replaced when dependencies are built.
