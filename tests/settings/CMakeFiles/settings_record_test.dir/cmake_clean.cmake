file(REMOVE_RECURSE
  "CMakeFiles/settings_record_test_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/settings_record_test_autogen.dir/ParseCache.txt"
  "settings_record_test_autogen"
  "CMakeFiles/settings_record_test.dir/SettingsRecordTest.cpp.o"
  "CMakeFiles/settings_record_test.dir/SettingsRecordTest.cpp.o.d"
  "CMakeFiles/settings_record_test.dir/settings_record_test_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/settings_record_test.dir/settings_record_test_autogen/mocs_compilation.cpp.o.d"
  "settings_record_test"
  "settings_record_test.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/settings_record_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
