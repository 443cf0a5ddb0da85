# CMake generated Testfile for 
# Source directory: /work/wt/fix-line/tests/settings
# Build directory: /work/wt/fix-line/tests/settings
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
add_test([=[settings_record_test]=] "/work/wt/fix-line/tests/settings/settings_record_test")
set_tests_properties([=[settings_record_test]=] PROPERTIES  ENVIRONMENT "LC_ALL=C.UTF-8;LANG=C.UTF-8;QT_QPA_PLATFORM=offscreen;TMPDIR=/work/wt/fix-line/tests/settings" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/wt/fix-line/cmake/Kotobel2Helpers.cmake;28;add_test;/work/wt/fix-line/tests/settings/CMakeLists.txt;1;kotobel2_add_test;/work/wt/fix-line/tests/settings/CMakeLists.txt;0;")
add_test([=[settings_file_test]=] "/work/wt/fix-line/tests/settings/settings_file_test")
set_tests_properties([=[settings_file_test]=] PROPERTIES  ENVIRONMENT "LC_ALL=C.UTF-8;LANG=C.UTF-8;QT_QPA_PLATFORM=offscreen;TMPDIR=/work/wt/fix-line/tests/settings" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/wt/fix-line/cmake/Kotobel2Helpers.cmake;28;add_test;/work/wt/fix-line/tests/settings/CMakeLists.txt;5;kotobel2_add_test;/work/wt/fix-line/tests/settings/CMakeLists.txt;0;")
add_test([=[settings_kill_test]=] "/work/wt/fix-line/tests/settings/settings_kill_test")
set_tests_properties([=[settings_kill_test]=] PROPERTIES  ENVIRONMENT "LC_ALL=C.UTF-8;LANG=C.UTF-8;QT_QPA_PLATFORM=offscreen;TMPDIR=/work/wt/fix-line/tests/settings" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/wt/fix-line/cmake/Kotobel2Helpers.cmake;28;add_test;/work/wt/fix-line/tests/settings/CMakeLists.txt;10;kotobel2_add_test;/work/wt/fix-line/tests/settings/CMakeLists.txt;0;")
