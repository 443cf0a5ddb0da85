file(REMOVE_RECURSE
  "CMakeFiles/dialogs_modemsetup_test_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/dialogs_modemsetup_test_autogen.dir/ParseCache.txt"
  "dialogs_modemsetup_test_autogen"
  "CMakeFiles/dialogs_modemsetup_test.dir/ModemSetupDlgTest.cpp.o"
  "CMakeFiles/dialogs_modemsetup_test.dir/ModemSetupDlgTest.cpp.o.d"
  "CMakeFiles/dialogs_modemsetup_test.dir/dialogs_modemsetup_test_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/dialogs_modemsetup_test.dir/dialogs_modemsetup_test_autogen/mocs_compilation.cpp.o.d"
  "dialogs_modemsetup_test"
  "dialogs_modemsetup_test.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/dialogs_modemsetup_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
