file(REMOVE_RECURSE
  "CMakeFiles/dialogs_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/dialogs_autogen.dir/ParseCache.txt"
  "dialogs_autogen"
  "CMakeFiles/dialogs.dir/CAboutDlg.cpp.o"
  "CMakeFiles/dialogs.dir/CAboutDlg.cpp.o.d"
  "CMakeFiles/dialogs.dir/CModemSetupDlg.cpp.o"
  "CMakeFiles/dialogs.dir/CModemSetupDlg.cpp.o.d"
  "CMakeFiles/dialogs.dir/CPhoneBookDlg.cpp.o"
  "CMakeFiles/dialogs.dir/CPhoneBookDlg.cpp.o.d"
  "CMakeFiles/dialogs.dir/CSendSetupDlg.cpp.o"
  "CMakeFiles/dialogs.dir/CSendSetupDlg.cpp.o.d"
  "CMakeFiles/dialogs.dir/CSetupMenuDlg.cpp.o"
  "CMakeFiles/dialogs.dir/CSetupMenuDlg.cpp.o.d"
  "CMakeFiles/dialogs.dir/dialogs_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/dialogs.dir/dialogs_autogen/mocs_compilation.cpp.o.d"
  "libdialogs.a"
  "libdialogs.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/dialogs.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
