# CMAKE generated file: DO NOT EDIT!
# Timestamp file for custom commands dependencies management for bench_timers_autogen.
