
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/fix-line/platform/ui/controls/ControlFactory.cpp" "platform/ui/CMakeFiles/platform_ui.dir/controls/ControlFactory.cpp.o" "gcc" "platform/ui/CMakeFiles/platform_ui.dir/controls/ControlFactory.cpp.o.d"
  "/work/wt/fix-line/platform/ui/controls/DialogComboBox.cpp" "platform/ui/CMakeFiles/platform_ui.dir/controls/DialogComboBox.cpp.o" "gcc" "platform/ui/CMakeFiles/platform_ui.dir/controls/DialogComboBox.cpp.o.d"
  "/work/wt/fix-line/platform/ui/controls/DialogControl.cpp" "platform/ui/CMakeFiles/platform_ui.dir/controls/DialogControl.cpp.o" "gcc" "platform/ui/CMakeFiles/platform_ui.dir/controls/DialogControl.cpp.o.d"
  "/work/wt/fix-line/platform/ui/controls/DialogEdit.cpp" "platform/ui/CMakeFiles/platform_ui.dir/controls/DialogEdit.cpp.o" "gcc" "platform/ui/CMakeFiles/platform_ui.dir/controls/DialogEdit.cpp.o.d"
  "/work/wt/fix-line/platform/ui/controls/DialogIcon.cpp" "platform/ui/CMakeFiles/platform_ui.dir/controls/DialogIcon.cpp.o" "gcc" "platform/ui/CMakeFiles/platform_ui.dir/controls/DialogIcon.cpp.o.d"
  "/work/wt/fix-line/platform/ui/controls/DialogListBox.cpp" "platform/ui/CMakeFiles/platform_ui.dir/controls/DialogListBox.cpp.o" "gcc" "platform/ui/CMakeFiles/platform_ui.dir/controls/DialogListBox.cpp.o.d"
  "/work/wt/fix-line/platform/ui/controls/DialogPushButton.cpp" "platform/ui/CMakeFiles/platform_ui.dir/controls/DialogPushButton.cpp.o" "gcc" "platform/ui/CMakeFiles/platform_ui.dir/controls/DialogPushButton.cpp.o.d"
  "/work/wt/fix-line/platform/ui/controls/DialogRadioButton.cpp" "platform/ui/CMakeFiles/platform_ui.dir/controls/DialogRadioButton.cpp.o" "gcc" "platform/ui/CMakeFiles/platform_ui.dir/controls/DialogRadioButton.cpp.o.d"
  "/work/wt/fix-line/platform/ui/controls/DialogScrollBar.cpp" "platform/ui/CMakeFiles/platform_ui.dir/controls/DialogScrollBar.cpp.o" "gcc" "platform/ui/CMakeFiles/platform_ui.dir/controls/DialogScrollBar.cpp.o.d"
  "/work/wt/fix-line/platform/ui/controls/DialogStatic.cpp" "platform/ui/CMakeFiles/platform_ui.dir/controls/DialogStatic.cpp.o" "gcc" "platform/ui/CMakeFiles/platform_ui.dir/controls/DialogStatic.cpp.o.d"
  "/work/wt/fix-line/platform/ui/controls/ItemSearch.cpp" "platform/ui/CMakeFiles/platform_ui.dir/controls/ItemSearch.cpp.o" "gcc" "platform/ui/CMakeFiles/platform_ui.dir/controls/ItemSearch.cpp.o.d"
  "/work/wt/fix-line/platform/ui/host/CDialog.cpp" "platform/ui/CMakeFiles/platform_ui.dir/host/CDialog.cpp.o" "gcc" "platform/ui/CMakeFiles/platform_ui.dir/host/CDialog.cpp.o.d"
  "/work/wt/fix-line/platform/ui/host/CDialogItems.cpp" "platform/ui/CMakeFiles/platform_ui.dir/host/CDialogItems.cpp.o" "gcc" "platform/ui/CMakeFiles/platform_ui.dir/host/CDialogItems.cpp.o.d"
  "/work/wt/fix-line/platform/ui/host/CWinApp.cpp" "platform/ui/CMakeFiles/platform_ui.dir/host/CWinApp.cpp.o" "gcc" "platform/ui/CMakeFiles/platform_ui.dir/host/CWinApp.cpp.o.d"
  "/work/wt/fix-line/platform/ui/host/CWnd.cpp" "platform/ui/CMakeFiles/platform_ui.dir/host/CWnd.cpp.o" "gcc" "platform/ui/CMakeFiles/platform_ui.dir/host/CWnd.cpp.o.d"
  "/work/wt/fix-line/platform/ui/host/DialogFont.cpp" "platform/ui/CMakeFiles/platform_ui.dir/host/DialogFont.cpp.o" "gcc" "platform/ui/CMakeFiles/platform_ui.dir/host/DialogFont.cpp.o.d"
  "/work/wt/fix-line/platform/ui/host/DialogGroup.cpp" "platform/ui/CMakeFiles/platform_ui.dir/host/DialogGroup.cpp.o" "gcc" "platform/ui/CMakeFiles/platform_ui.dir/host/DialogGroup.cpp.o.d"
  "/work/wt/fix-line/platform/ui/host/DialogKeyboard.cpp" "platform/ui/CMakeFiles/platform_ui.dir/host/DialogKeyboard.cpp.o" "gcc" "platform/ui/CMakeFiles/platform_ui.dir/host/DialogKeyboard.cpp.o.d"
  "/work/wt/fix-line/platform/ui/host/DialogUnits.cpp" "platform/ui/CMakeFiles/platform_ui.dir/host/DialogUnits.cpp.o" "gcc" "platform/ui/CMakeFiles/platform_ui.dir/host/DialogUnits.cpp.o.d"
  "/work/wt/fix-line/platform/ui/host/DialogWindow.cpp" "platform/ui/CMakeFiles/platform_ui.dir/host/DialogWindow.cpp.o" "gcc" "platform/ui/CMakeFiles/platform_ui.dir/host/DialogWindow.cpp.o.d"
  "/work/wt/fix-line/platform/ui/host/MessageLoop.cpp" "platform/ui/CMakeFiles/platform_ui.dir/host/MessageLoop.cpp.o" "gcc" "platform/ui/CMakeFiles/platform_ui.dir/host/MessageLoop.cpp.o.d"
  "/work/wt/fix-line/platform/ui/host/MessageMap.cpp" "platform/ui/CMakeFiles/platform_ui.dir/host/MessageMap.cpp.o" "gcc" "platform/ui/CMakeFiles/platform_ui.dir/host/MessageMap.cpp.o.d"
  "/work/wt/fix-line/platform/ui/host/Mnemonic.cpp" "platform/ui/CMakeFiles/platform_ui.dir/host/Mnemonic.cpp.o" "gcc" "platform/ui/CMakeFiles/platform_ui.dir/host/Mnemonic.cpp.o.d"
  "/work/wt/fix-line/platform/ui/host/SjisText.cpp" "platform/ui/CMakeFiles/platform_ui.dir/host/SjisText.cpp.o" "gcc" "platform/ui/CMakeFiles/platform_ui.dir/host/SjisText.cpp.o.d"
  "/work/wt/fix-line/platform/ui/msgbox/DialogColors.cpp" "platform/ui/CMakeFiles/platform_ui.dir/msgbox/DialogColors.cpp.o" "gcc" "platform/ui/CMakeFiles/platform_ui.dir/msgbox/DialogColors.cpp.o.d"
  "/work/wt/fix-line/platform/ui/msgbox/QtMessageBox.cpp" "platform/ui/CMakeFiles/platform_ui.dir/msgbox/QtMessageBox.cpp.o" "gcc" "platform/ui/CMakeFiles/platform_ui.dir/msgbox/QtMessageBox.cpp.o.d"
  "/work/wt/fix-line/platform/ui/platform_ui_autogen/mocs_compilation.cpp" "platform/ui/CMakeFiles/platform_ui.dir/platform_ui_autogen/mocs_compilation.cpp.o" "gcc" "platform/ui/CMakeFiles/platform_ui.dir/platform_ui_autogen/mocs_compilation.cpp.o.d"
  "/work/wt/fix-line/platform/ui/templates/DialogResources.cpp" "platform/ui/CMakeFiles/platform_ui.dir/templates/DialogResources.cpp.o" "gcc" "platform/ui/CMakeFiles/platform_ui.dir/templates/DialogResources.cpp.o.d"
  "/work/wt/fix-line/platform/ui/templates/DialogTemplate.cpp" "platform/ui/CMakeFiles/platform_ui.dir/templates/DialogTemplate.cpp.o" "gcc" "platform/ui/CMakeFiles/platform_ui.dir/templates/DialogTemplate.cpp.o.d"
  "/work/wt/fix-line/platform/ui/templates/DialogTemplateCheck.cpp" "platform/ui/CMakeFiles/platform_ui.dir/templates/DialogTemplateCheck.cpp.o" "gcc" "platform/ui/CMakeFiles/platform_ui.dir/templates/DialogTemplateCheck.cpp.o.d"
  "/work/wt/fix-line/platform/ui/timers/Clock.cpp" "platform/ui/CMakeFiles/platform_ui.dir/timers/Clock.cpp.o" "gcc" "platform/ui/CMakeFiles/platform_ui.dir/timers/Clock.cpp.o.d"
  "/work/wt/fix-line/platform/ui/timers/TimerService.cpp" "platform/ui/CMakeFiles/platform_ui.dir/timers/TimerService.cpp.o" "gcc" "platform/ui/CMakeFiles/platform_ui.dir/timers/TimerService.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/fix-line/platform/text/CMakeFiles/platform_text.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
