# CMake generated Testfile for 
# Source directory: /work/wt/fix-line/tests/modem
# Build directory: /work/wt/fix-line/tests/modem
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
add_test([=[modem_dialer_test]=] "/work/wt/fix-line/tests/modem/modem_dialer_test")
set_tests_properties([=[modem_dialer_test]=] PROPERTIES  ENVIRONMENT "LC_ALL=C.UTF-8;LANG=C.UTF-8;QT_QPA_PLATFORM=offscreen;TMPDIR=/work/wt/fix-line/tests/modem" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/wt/fix-line/cmake/Kotobel2Helpers.cmake;28;add_test;/work/wt/fix-line/tests/modem/CMakeLists.txt;3;kotobel2_add_test;/work/wt/fix-line/tests/modem/CMakeLists.txt;0;")
