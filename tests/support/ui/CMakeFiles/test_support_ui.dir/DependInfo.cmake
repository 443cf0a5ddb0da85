
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/fix-line/tests/support/ui/DialogDriver.cpp" "tests/support/ui/CMakeFiles/test_support_ui.dir/DialogDriver.cpp.o" "gcc" "tests/support/ui/CMakeFiles/test_support_ui.dir/DialogDriver.cpp.o.d"
  "/work/wt/fix-line/tests/support/ui/ManualClock.cpp" "tests/support/ui/CMakeFiles/test_support_ui.dir/ManualClock.cpp.o" "gcc" "tests/support/ui/CMakeFiles/test_support_ui.dir/ManualClock.cpp.o.d"
  "/work/wt/fix-line/tests/support/ui/OpenMessageBox.cpp" "tests/support/ui/CMakeFiles/test_support_ui.dir/OpenMessageBox.cpp.o" "gcc" "tests/support/ui/CMakeFiles/test_support_ui.dir/OpenMessageBox.cpp.o.d"
  "/work/wt/fix-line/tests/support/ui/RecordingDialog.cpp" "tests/support/ui/CMakeFiles/test_support_ui.dir/RecordingDialog.cpp.o" "gcc" "tests/support/ui/CMakeFiles/test_support_ui.dir/RecordingDialog.cpp.o.d"
  "/work/wt/fix-line/tests/support/ui/TestApplication.cpp" "tests/support/ui/CMakeFiles/test_support_ui.dir/TestApplication.cpp.o" "gcc" "tests/support/ui/CMakeFiles/test_support_ui.dir/TestApplication.cpp.o.d"
  "/work/wt/fix-line/tests/support/ui/WindowSystem.cpp" "tests/support/ui/CMakeFiles/test_support_ui.dir/WindowSystem.cpp.o" "gcc" "tests/support/ui/CMakeFiles/test_support_ui.dir/WindowSystem.cpp.o.d"
  "/work/wt/fix-line/tests/support/ui/test_support_ui_autogen/mocs_compilation.cpp" "tests/support/ui/CMakeFiles/test_support_ui.dir/test_support_ui_autogen/mocs_compilation.cpp.o" "gcc" "tests/support/ui/CMakeFiles/test_support_ui.dir/test_support_ui_autogen/mocs_compilation.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/fix-line/tests/support/CMakeFiles/test_support.dir/DependInfo.cmake"
  "/work/wt/fix-line/platform/ui/CMakeFiles/platform_ui.dir/DependInfo.cmake"
  "/work/wt/fix-line/resources/CMakeFiles/resources.dir/DependInfo.cmake"
  "/work/wt/fix-line/platform/serial/CMakeFiles/platform_serial.dir/DependInfo.cmake"
  "/work/wt/fix-line/platform/profile/CMakeFiles/platform_profile.dir/DependInfo.cmake"
  "/work/wt/fix-line/platform/text/CMakeFiles/platform_text.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
