# CMake generated Testfile for 
# Source directory: /work/wt/fix-line/tests/platform/ui/host
# Build directory: /work/wt/fix-line/tests/platform/ui/host
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
add_test([=[ui_host_keyboard_test]=] "/work/wt/fix-line/tests/platform/ui/host/ui_host_keyboard_test")
set_tests_properties([=[ui_host_keyboard_test]=] PROPERTIES  ENVIRONMENT "LC_ALL=C.UTF-8;LANG=C.UTF-8;QT_QPA_PLATFORM=offscreen;TMPDIR=/work/wt/fix-line/tests/platform/ui/host" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/wt/fix-line/cmake/Kotobel2Helpers.cmake;28;add_test;/work/wt/fix-line/tests/platform/ui/host/CMakeLists.txt;5;kotobel2_add_test;/work/wt/fix-line/tests/platform/ui/host/CMakeLists.txt;0;")
add_test([=[ui_host_controls_test]=] "/work/wt/fix-line/tests/platform/ui/host/ui_host_controls_test")
set_tests_properties([=[ui_host_controls_test]=] PROPERTIES  ENVIRONMENT "LC_ALL=C.UTF-8;LANG=C.UTF-8;QT_QPA_PLATFORM=offscreen;TMPDIR=/work/wt/fix-line/tests/platform/ui/host" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/wt/fix-line/cmake/Kotobel2Helpers.cmake;28;add_test;/work/wt/fix-line/tests/platform/ui/host/CMakeLists.txt;5;kotobel2_add_test;/work/wt/fix-line/tests/platform/ui/host/CMakeLists.txt;0;")
add_test([=[ui_host_layout_test]=] "/work/wt/fix-line/tests/platform/ui/host/ui_host_layout_test")
set_tests_properties([=[ui_host_layout_test]=] PROPERTIES  ENVIRONMENT "LC_ALL=C.UTF-8;LANG=C.UTF-8;QT_QPA_PLATFORM=offscreen;TMPDIR=/work/wt/fix-line/tests/platform/ui/host" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/wt/fix-line/cmake/Kotobel2Helpers.cmake;28;add_test;/work/wt/fix-line/tests/platform/ui/host/CMakeLists.txt;5;kotobel2_add_test;/work/wt/fix-line/tests/platform/ui/host/CMakeLists.txt;0;")
add_test([=[ui_host_loops_test]=] "/work/wt/fix-line/tests/platform/ui/host/ui_host_loops_test")
set_tests_properties([=[ui_host_loops_test]=] PROPERTIES  ENVIRONMENT "LC_ALL=C.UTF-8;LANG=C.UTF-8;QT_QPA_PLATFORM=offscreen;TMPDIR=/work/wt/fix-line/tests/platform/ui/host" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/wt/fix-line/cmake/Kotobel2Helpers.cmake;28;add_test;/work/wt/fix-line/tests/platform/ui/host/CMakeLists.txt;5;kotobel2_add_test;/work/wt/fix-line/tests/platform/ui/host/CMakeLists.txt;0;")
add_test([=[ui_host_app_test]=] "/work/wt/fix-line/tests/platform/ui/host/ui_host_app_test")
set_tests_properties([=[ui_host_app_test]=] PROPERTIES  ENVIRONMENT "LC_ALL=C.UTF-8;LANG=C.UTF-8;QT_QPA_PLATFORM=offscreen;TMPDIR=/work/wt/fix-line/tests/platform/ui/host" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/wt/fix-line/cmake/Kotobel2Helpers.cmake;28;add_test;/work/wt/fix-line/tests/platform/ui/host/CMakeLists.txt;8;kotobel2_add_test;/work/wt/fix-line/tests/platform/ui/host/CMakeLists.txt;0;")
