file(REMOVE_RECURSE
  "CMakeFiles/settings_file_test_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/settings_file_test_autogen.dir/ParseCache.txt"
  "settings_file_test_autogen"
  "CMakeFiles/settings_file_test.dir/SettingsLoadTest.cpp.o"
  "CMakeFiles/settings_file_test.dir/SettingsLoadTest.cpp.o.d"
  "CMakeFiles/settings_file_test.dir/SettingsPathTest.cpp.o"
  "CMakeFiles/settings_file_test.dir/SettingsPathTest.cpp.o.d"
  "CMakeFiles/settings_file_test.dir/SettingsSaveTest.cpp.o"
  "CMakeFiles/settings_file_test.dir/SettingsSaveTest.cpp.o.d"
  "CMakeFiles/settings_file_test.dir/settings_file_test_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/settings_file_test.dir/settings_file_test_autogen/mocs_compilation.cpp.o.d"
  "settings_file_test"
  "settings_file_test.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/settings_file_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
