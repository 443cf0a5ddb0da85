
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/fix-line/bench/timers/TimerSpreadBench.cpp" "bench/timers/CMakeFiles/bench_timers.dir/TimerSpreadBench.cpp.o" "gcc" "bench/timers/CMakeFiles/bench_timers.dir/TimerSpreadBench.cpp.o.d"
  "/work/wt/fix-line/bench/timers/bench_timers_autogen/mocs_compilation.cpp" "bench/timers/CMakeFiles/bench_timers.dir/bench_timers_autogen/mocs_compilation.cpp.o" "gcc" "bench/timers/CMakeFiles/bench_timers.dir/bench_timers_autogen/mocs_compilation.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/fix-line/platform/ui/CMakeFiles/platform_ui.dir/DependInfo.cmake"
  "/work/wt/fix-line/platform/text/CMakeFiles/platform_text.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
