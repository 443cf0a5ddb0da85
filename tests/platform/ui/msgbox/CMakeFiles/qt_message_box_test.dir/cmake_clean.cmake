file(REMOVE_RECURSE
  "CMakeFiles/qt_message_box_test_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/qt_message_box_test_autogen.dir/ParseCache.txt"
  "qt_message_box_test_autogen"
  "CMakeFiles/qt_message_box_test.dir/DialogColorsTest.cpp.o"
  "CMakeFiles/qt_message_box_test.dir/DialogColorsTest.cpp.o.d"
  "CMakeFiles/qt_message_box_test.dir/MessageBoxOverDialogsTest.cpp.o"
  "CMakeFiles/qt_message_box_test.dir/MessageBoxOverDialogsTest.cpp.o.d"
  "CMakeFiles/qt_message_box_test.dir/MessageBoxRecorderTest.cpp.o"
  "CMakeFiles/qt_message_box_test.dir/MessageBoxRecorderTest.cpp.o.d"
  "CMakeFiles/qt_message_box_test.dir/QtMessageBoxTest.cpp.o"
  "CMakeFiles/qt_message_box_test.dir/QtMessageBoxTest.cpp.o.d"
  "CMakeFiles/qt_message_box_test.dir/qt_message_box_test_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/qt_message_box_test.dir/qt_message_box_test_autogen/mocs_compilation.cpp.o.d"
  "qt_message_box_test"
  "qt_message_box_test.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/qt_message_box_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
