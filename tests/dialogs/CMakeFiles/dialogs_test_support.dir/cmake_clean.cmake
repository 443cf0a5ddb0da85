file(REMOVE_RECURSE
  "CMakeFiles/dialogs_test_support_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/dialogs_test_support_autogen.dir/ParseCache.txt"
  "dialogs_test_support_autogen"
  "CMakeFiles/dialogs_test_support.dir/DialogsTest.cpp.o"
  "CMakeFiles/dialogs_test_support.dir/DialogsTest.cpp.o.d"
  "CMakeFiles/dialogs_test_support.dir/FileReplacements.cpp.o"
  "CMakeFiles/dialogs_test_support.dir/FileReplacements.cpp.o.d"
  "CMakeFiles/dialogs_test_support.dir/dialogs_test_support_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/dialogs_test_support.dir/dialogs_test_support_autogen/mocs_compilation.cpp.o.d"
  "libdialogs_test_support.a"
  "libdialogs_test_support.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/dialogs_test_support.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
