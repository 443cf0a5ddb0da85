
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/fix-line/tests/platform/ui/msgbox/DialogColorsTest.cpp" "tests/platform/ui/msgbox/CMakeFiles/qt_message_box_test.dir/DialogColorsTest.cpp.o" "gcc" "tests/platform/ui/msgbox/CMakeFiles/qt_message_box_test.dir/DialogColorsTest.cpp.o.d"
  "/work/wt/fix-line/tests/platform/ui/msgbox/MessageBoxOverDialogsTest.cpp" "tests/platform/ui/msgbox/CMakeFiles/qt_message_box_test.dir/MessageBoxOverDialogsTest.cpp.o" "gcc" "tests/platform/ui/msgbox/CMakeFiles/qt_message_box_test.dir/MessageBoxOverDialogsTest.cpp.o.d"
  "/work/wt/fix-line/tests/platform/ui/msgbox/MessageBoxRecorderTest.cpp" "tests/platform/ui/msgbox/CMakeFiles/qt_message_box_test.dir/MessageBoxRecorderTest.cpp.o" "gcc" "tests/platform/ui/msgbox/CMakeFiles/qt_message_box_test.dir/MessageBoxRecorderTest.cpp.o.d"
  "/work/wt/fix-line/tests/platform/ui/msgbox/QtMessageBoxTest.cpp" "tests/platform/ui/msgbox/CMakeFiles/qt_message_box_test.dir/QtMessageBoxTest.cpp.o" "gcc" "tests/platform/ui/msgbox/CMakeFiles/qt_message_box_test.dir/QtMessageBoxTest.cpp.o.d"
  "/work/wt/fix-line/tests/platform/ui/msgbox/qt_message_box_test_autogen/mocs_compilation.cpp" "tests/platform/ui/msgbox/CMakeFiles/qt_message_box_test.dir/qt_message_box_test_autogen/mocs_compilation.cpp.o" "gcc" "tests/platform/ui/msgbox/CMakeFiles/qt_message_box_test.dir/qt_message_box_test_autogen/mocs_compilation.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/fix-line/platform/ui/CMakeFiles/platform_ui.dir/DependInfo.cmake"
  "/work/wt/fix-line/tests/support/ui/CMakeFiles/test_support_ui.dir/DependInfo.cmake"
  "/work/wt/fix-line/tests/support/CMakeFiles/test_support.dir/DependInfo.cmake"
  "/work/wt/fix-line/platform/serial/CMakeFiles/platform_serial.dir/DependInfo.cmake"
  "/work/wt/fix-line/platform/profile/CMakeFiles/platform_profile.dir/DependInfo.cmake"
  "/work/wt/fix-line/resources/CMakeFiles/resources.dir/DependInfo.cmake"
  "/work/wt/fix-line/platform/text/CMakeFiles/platform_text.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
