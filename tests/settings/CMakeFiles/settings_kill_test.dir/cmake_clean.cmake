file(REMOVE_RECURSE
  "CMakeFiles/settings_kill_test_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/settings_kill_test_autogen.dir/ParseCache.txt"
  "settings_kill_test_autogen"
  "CMakeFiles/settings_kill_test.dir/SettingsKillTest.cpp.o"
  "CMakeFiles/settings_kill_test.dir/SettingsKillTest.cpp.o.d"
  "CMakeFiles/settings_kill_test.dir/settings_kill_test_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/settings_kill_test.dir/settings_kill_test_autogen/mocs_compilation.cpp.o.d"
  "settings_kill_test"
  "settings_kill_test.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/settings_kill_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
