file(REMOVE_RECURSE
  "CMakeFiles/settings_bench_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/settings_bench_autogen.dir/ParseCache.txt"
  "settings_bench_autogen"
  "CMakeFiles/settings_bench.dir/SettingsBench.cpp.o"
  "CMakeFiles/settings_bench.dir/SettingsBench.cpp.o.d"
  "CMakeFiles/settings_bench.dir/settings_bench_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/settings_bench.dir/settings_bench_autogen/mocs_compilation.cpp.o.d"
  "settings_bench"
  "settings_bench.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/settings_bench.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
