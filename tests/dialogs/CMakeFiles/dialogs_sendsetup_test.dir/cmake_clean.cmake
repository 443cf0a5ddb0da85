file(REMOVE_RECURSE
  "CMakeFiles/dialogs_sendsetup_test_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/dialogs_sendsetup_test_autogen.dir/ParseCache.txt"
  "dialogs_sendsetup_test_autogen"
  "CMakeFiles/dialogs_sendsetup_test.dir/SendSetupDlgTest.cpp.o"
  "CMakeFiles/dialogs_sendsetup_test.dir/SendSetupDlgTest.cpp.o.d"
  "CMakeFiles/dialogs_sendsetup_test.dir/dialogs_sendsetup_test_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/dialogs_sendsetup_test.dir/dialogs_sendsetup_test_autogen/mocs_compilation.cpp.o.d"
  "dialogs_sendsetup_test"
  "dialogs_sendsetup_test.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/dialogs_sendsetup_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
