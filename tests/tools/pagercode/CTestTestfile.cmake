# CMake generated Testfile for 
# Source directory: /work/wt/fix-line/tests/tools/pagercode
# Build directory: /work/wt/fix-line/tests/tools/pagercode
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
add_test([=[pagercode_tool_test]=] "/work/wt/fix-line/tests/tools/pagercode/pagercode_tool_test")
set_tests_properties([=[pagercode_tool_test]=] PROPERTIES  ENVIRONMENT "LC_ALL=C.UTF-8;LANG=C.UTF-8;QT_QPA_PLATFORM=offscreen;TMPDIR=/work/wt/fix-line/tests/tools/pagercode" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/wt/fix-line/cmake/Kotobel2Helpers.cmake;28;add_test;/work/wt/fix-line/tests/tools/pagercode/CMakeLists.txt;2;kotobel2_add_test;/work/wt/fix-line/tests/tools/pagercode/CMakeLists.txt;0;")
