file(REMOVE_RECURSE
  "CMakeFiles/dialogs_setupmenu_test_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/dialogs_setupmenu_test_autogen.dir/ParseCache.txt"
  "dialogs_setupmenu_test_autogen"
  "CMakeFiles/dialogs_setupmenu_test.dir/SetupMenuDlgTest.cpp.o"
  "CMakeFiles/dialogs_setupmenu_test.dir/SetupMenuDlgTest.cpp.o.d"
  "CMakeFiles/dialogs_setupmenu_test.dir/dialogs_setupmenu_test_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/dialogs_setupmenu_test.dir/dialogs_setupmenu_test_autogen/mocs_compilation.cpp.o.d"
  "dialogs_setupmenu_test"
  "dialogs_setupmenu_test.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/dialogs_setupmenu_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
