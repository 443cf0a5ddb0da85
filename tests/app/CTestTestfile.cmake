# CMake generated Testfile for 
# Source directory: /work/wt/fix-line/tests/app
# Build directory: /work/wt/fix-line/tests/app
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
add_test([=[app_send_sequence_test]=] "/work/wt/fix-line/tests/app/app_send_sequence_test")
set_tests_properties([=[app_send_sequence_test]=] PROPERTIES  ENVIRONMENT "LC_ALL=C.UTF-8;LANG=C.UTF-8;QT_QPA_PLATFORM=offscreen;TMPDIR=/work/wt/fix-line/tests/app" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/wt/fix-line/cmake/Kotobel2Helpers.cmake;28;add_test;/work/wt/fix-line/tests/app/CMakeLists.txt;10;kotobel2_add_test;/work/wt/fix-line/tests/app/CMakeLists.txt;0;")
add_test([=[app_start_up_test]=] "/work/wt/fix-line/tests/app/app_start_up_test")
set_tests_properties([=[app_start_up_test]=] PROPERTIES  ENVIRONMENT "LC_ALL=C.UTF-8;LANG=C.UTF-8;QT_QPA_PLATFORM=offscreen;TMPDIR=/work/wt/fix-line/tests/app" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/wt/fix-line/cmake/Kotobel2Helpers.cmake;28;add_test;/work/wt/fix-line/tests/app/CMakeLists.txt;11;kotobel2_add_test;/work/wt/fix-line/tests/app/CMakeLists.txt;0;")
add_test([=[app_setup_buttons_test]=] "/work/wt/fix-line/tests/app/app_setup_buttons_test")
set_tests_properties([=[app_setup_buttons_test]=] PROPERTIES  ENVIRONMENT "LC_ALL=C.UTF-8;LANG=C.UTF-8;QT_QPA_PLATFORM=offscreen;TMPDIR=/work/wt/fix-line/tests/app" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/wt/fix-line/cmake/Kotobel2Helpers.cmake;28;add_test;/work/wt/fix-line/tests/app/CMakeLists.txt;14;kotobel2_add_test;/work/wt/fix-line/tests/app/CMakeLists.txt;0;")
