file(REMOVE_RECURSE
  "CMakeFiles/test_support_ui_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/test_support_ui_autogen.dir/ParseCache.txt"
  "test_support_ui_autogen"
  "CMakeFiles/test_support_ui.dir/DialogDriver.cpp.o"
  "CMakeFiles/test_support_ui.dir/DialogDriver.cpp.o.d"
  "CMakeFiles/test_support_ui.dir/ManualClock.cpp.o"
  "CMakeFiles/test_support_ui.dir/ManualClock.cpp.o.d"
  "CMakeFiles/test_support_ui.dir/OpenMessageBox.cpp.o"
  "CMakeFiles/test_support_ui.dir/OpenMessageBox.cpp.o.d"
  "CMakeFiles/test_support_ui.dir/RecordingDialog.cpp.o"
  "CMakeFiles/test_support_ui.dir/RecordingDialog.cpp.o.d"
  "CMakeFiles/test_support_ui.dir/TestApplication.cpp.o"
  "CMakeFiles/test_support_ui.dir/TestApplication.cpp.o.d"
  "CMakeFiles/test_support_ui.dir/WindowSystem.cpp.o"
  "CMakeFiles/test_support_ui.dir/WindowSystem.cpp.o.d"
  "CMakeFiles/test_support_ui.dir/test_support_ui_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/test_support_ui.dir/test_support_ui_autogen/mocs_compilation.cpp.o.d"
  "libtest_support_ui.a"
  "libtest_support_ui.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/test_support_ui.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
