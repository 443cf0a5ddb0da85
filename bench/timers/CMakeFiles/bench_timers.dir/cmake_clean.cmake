file(REMOVE_RECURSE
  "CMakeFiles/bench_timers_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/bench_timers_autogen.dir/ParseCache.txt"
  "bench_timers_autogen"
  "CMakeFiles/bench_timers.dir/TimerSpreadBench.cpp.o"
  "CMakeFiles/bench_timers.dir/TimerSpreadBench.cpp.o.d"
  "CMakeFiles/bench_timers.dir/bench_timers_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/bench_timers.dir/bench_timers_autogen/mocs_compilation.cpp.o.d"
  "bench_timers"
  "bench_timers.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/bench_timers.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
