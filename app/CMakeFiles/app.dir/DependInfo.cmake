
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/fix-line/app/PagerApp.cpp" "app/CMakeFiles/app.dir/PagerApp.cpp.o" "gcc" "app/CMakeFiles/app.dir/PagerApp.cpp.o.d"
  "/work/wt/fix-line/app/SendDlg.cpp" "app/CMakeFiles/app.dir/SendDlg.cpp.o" "gcc" "app/CMakeFiles/app.dir/SendDlg.cpp.o.d"
  "/work/wt/fix-line/app/SendDlgSetup.cpp" "app/CMakeFiles/app.dir/SendDlgSetup.cpp.o" "gcc" "app/CMakeFiles/app.dir/SendDlgSetup.cpp.o.d"
  "/work/wt/fix-line/app/SendSequence.cpp" "app/CMakeFiles/app.dir/SendSequence.cpp.o" "gcc" "app/CMakeFiles/app.dir/SendSequence.cpp.o.d"
  "/work/wt/fix-line/app/StopSignals.cpp" "app/CMakeFiles/app.dir/StopSignals.cpp.o" "gcc" "app/CMakeFiles/app.dir/StopSignals.cpp.o.d"
  "/work/wt/fix-line/app/WindowLossWatch.cpp" "app/CMakeFiles/app.dir/WindowLossWatch.cpp.o" "gcc" "app/CMakeFiles/app.dir/WindowLossWatch.cpp.o.d"
  "/work/wt/fix-line/app/app_autogen/mocs_compilation.cpp" "app/CMakeFiles/app.dir/app_autogen/mocs_compilation.cpp.o" "gcc" "app/CMakeFiles/app.dir/app_autogen/mocs_compilation.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/fix-line/platform/ui/CMakeFiles/platform_ui.dir/DependInfo.cmake"
  "/work/wt/fix-line/dialogs/CMakeFiles/dialogs.dir/DependInfo.cmake"
  "/work/wt/fix-line/modem/CMakeFiles/modem.dir/DependInfo.cmake"
  "/work/wt/fix-line/encoder/CMakeFiles/encoder.dir/DependInfo.cmake"
  "/work/wt/fix-line/settings/CMakeFiles/settings.dir/DependInfo.cmake"
  "/work/wt/fix-line/platform/serial/CMakeFiles/platform_serial.dir/DependInfo.cmake"
  "/work/wt/fix-line/platform/profile/CMakeFiles/platform_profile.dir/DependInfo.cmake"
  "/work/wt/fix-line/platform/text/CMakeFiles/platform_text.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
