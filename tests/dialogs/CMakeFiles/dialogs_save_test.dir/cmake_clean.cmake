file(REMOVE_RECURSE
  "CMakeFiles/dialogs_save_test_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/dialogs_save_test_autogen.dir/ParseCache.txt"
  "dialogs_save_test_autogen"
  "CMakeFiles/dialogs_save_test.dir/SaveWholeRecordTest.cpp.o"
  "CMakeFiles/dialogs_save_test.dir/SaveWholeRecordTest.cpp.o.d"
  "CMakeFiles/dialogs_save_test.dir/dialogs_save_test_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/dialogs_save_test.dir/dialogs_save_test_autogen/mocs_compilation.cpp.o.d"
  "dialogs_save_test"
  "dialogs_save_test.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/dialogs_save_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
