# CMake generated Testfile for 
# Source directory: /work/wt/fix-line/tests/tools/fakemodem
# Build directory: /work/wt/fix-line/tests/tools/fakemodem
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
add_test([=[fakemodem_test]=] "/work/wt/fix-line/tests/tools/fakemodem/fakemodem_test")
set_tests_properties([=[fakemodem_test]=] PROPERTIES  ENVIRONMENT "LC_ALL=C.UTF-8;LANG=C.UTF-8;QT_QPA_PLATFORM=offscreen;TMPDIR=/work/wt/fix-line/tests/tools/fakemodem" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/wt/fix-line/cmake/Kotobel2Helpers.cmake;28;add_test;/work/wt/fix-line/tests/tools/fakemodem/CMakeLists.txt;6;kotobel2_add_test;/work/wt/fix-line/tests/tools/fakemodem/CMakeLists.txt;0;")
