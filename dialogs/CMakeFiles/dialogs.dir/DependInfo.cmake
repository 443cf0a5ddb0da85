
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/fix-line/dialogs/CAboutDlg.cpp" "dialogs/CMakeFiles/dialogs.dir/CAboutDlg.cpp.o" "gcc" "dialogs/CMakeFiles/dialogs.dir/CAboutDlg.cpp.o.d"
  "/work/wt/fix-line/dialogs/CModemSetupDlg.cpp" "dialogs/CMakeFiles/dialogs.dir/CModemSetupDlg.cpp.o" "gcc" "dialogs/CMakeFiles/dialogs.dir/CModemSetupDlg.cpp.o.d"
  "/work/wt/fix-line/dialogs/CPhoneBookDlg.cpp" "dialogs/CMakeFiles/dialogs.dir/CPhoneBookDlg.cpp.o" "gcc" "dialogs/CMakeFiles/dialogs.dir/CPhoneBookDlg.cpp.o.d"
  "/work/wt/fix-line/dialogs/CSendSetupDlg.cpp" "dialogs/CMakeFiles/dialogs.dir/CSendSetupDlg.cpp.o" "gcc" "dialogs/CMakeFiles/dialogs.dir/CSendSetupDlg.cpp.o.d"
  "/work/wt/fix-line/dialogs/CSetupMenuDlg.cpp" "dialogs/CMakeFiles/dialogs.dir/CSetupMenuDlg.cpp.o" "gcc" "dialogs/CMakeFiles/dialogs.dir/CSetupMenuDlg.cpp.o.d"
  "/work/wt/fix-line/dialogs/dialogs_autogen/mocs_compilation.cpp" "dialogs/CMakeFiles/dialogs.dir/dialogs_autogen/mocs_compilation.cpp.o" "gcc" "dialogs/CMakeFiles/dialogs.dir/dialogs_autogen/mocs_compilation.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/fix-line/platform/ui/CMakeFiles/platform_ui.dir/DependInfo.cmake"
  "/work/wt/fix-line/settings/CMakeFiles/settings.dir/DependInfo.cmake"
  "/work/wt/fix-line/platform/profile/CMakeFiles/platform_profile.dir/DependInfo.cmake"
  "/work/wt/fix-line/platform/text/CMakeFiles/platform_text.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
