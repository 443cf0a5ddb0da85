# Empty custom commands generated dependencies file for bench_timers_autogen.
# This may be replaced when dependencies are built.
