# CMake generated Testfile for 
# Source directory: /work/wt/fix-line/tests/dialogs
# Build directory: /work/wt/fix-line/tests/dialogs
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
add_test([=[dialogs_phonebook_test]=] "/work/wt/fix-line/tests/dialogs/dialogs_phonebook_test")
set_tests_properties([=[dialogs_phonebook_test]=] PROPERTIES  ENVIRONMENT "LC_ALL=C.UTF-8;LANG=C.UTF-8;QT_QPA_PLATFORM=offscreen;TMPDIR=/work/wt/fix-line/tests/dialogs" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/wt/fix-line/cmake/Kotobel2Helpers.cmake;28;add_test;/work/wt/fix-line/tests/dialogs/CMakeLists.txt;9;kotobel2_add_test;/work/wt/fix-line/tests/dialogs/CMakeLists.txt;0;")
add_test([=[dialogs_modemsetup_test]=] "/work/wt/fix-line/tests/dialogs/dialogs_modemsetup_test")
set_tests_properties([=[dialogs_modemsetup_test]=] PROPERTIES  ENVIRONMENT "LC_ALL=C.UTF-8;LANG=C.UTF-8;QT_QPA_PLATFORM=offscreen;TMPDIR=/work/wt/fix-line/tests/dialogs" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/wt/fix-line/cmake/Kotobel2Helpers.cmake;28;add_test;/work/wt/fix-line/tests/dialogs/CMakeLists.txt;9;kotobel2_add_test;/work/wt/fix-line/tests/dialogs/CMakeLists.txt;0;")
add_test([=[dialogs_sendsetup_test]=] "/work/wt/fix-line/tests/dialogs/dialogs_sendsetup_test")
set_tests_properties([=[dialogs_sendsetup_test]=] PROPERTIES  ENVIRONMENT "LC_ALL=C.UTF-8;LANG=C.UTF-8;QT_QPA_PLATFORM=offscreen;TMPDIR=/work/wt/fix-line/tests/dialogs" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/wt/fix-line/cmake/Kotobel2Helpers.cmake;28;add_test;/work/wt/fix-line/tests/dialogs/CMakeLists.txt;9;kotobel2_add_test;/work/wt/fix-line/tests/dialogs/CMakeLists.txt;0;")
add_test([=[dialogs_setupmenu_test]=] "/work/wt/fix-line/tests/dialogs/dialogs_setupmenu_test")
set_tests_properties([=[dialogs_setupmenu_test]=] PROPERTIES  ENVIRONMENT "LC_ALL=C.UTF-8;LANG=C.UTF-8;QT_QPA_PLATFORM=offscreen;TMPDIR=/work/wt/fix-line/tests/dialogs" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/wt/fix-line/cmake/Kotobel2Helpers.cmake;28;add_test;/work/wt/fix-line/tests/dialogs/CMakeLists.txt;9;kotobel2_add_test;/work/wt/fix-line/tests/dialogs/CMakeLists.txt;0;")
add_test([=[dialogs_save_test]=] "/work/wt/fix-line/tests/dialogs/dialogs_save_test")
set_tests_properties([=[dialogs_save_test]=] PROPERTIES  ENVIRONMENT "LC_ALL=C.UTF-8;LANG=C.UTF-8;QT_QPA_PLATFORM=offscreen;TMPDIR=/work/wt/fix-line/tests/dialogs" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/wt/fix-line/cmake/Kotobel2Helpers.cmake;28;add_test;/work/wt/fix-line/tests/dialogs/CMakeLists.txt;11;kotobel2_add_test;/work/wt/fix-line/tests/dialogs/CMakeLists.txt;0;")
