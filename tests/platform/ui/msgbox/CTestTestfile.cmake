# CMake generated Testfile for 
# Source directory: /work/wt/fix-line/tests/platform/ui/msgbox
# Build directory: /work/wt/fix-line/tests/platform/ui/msgbox
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
add_test([=[qt_message_box_test]=] "/work/wt/fix-line/tests/platform/ui/msgbox/qt_message_box_test")
set_tests_properties([=[qt_message_box_test]=] PROPERTIES  ENVIRONMENT "LC_ALL=C.UTF-8;LANG=C.UTF-8;QT_QPA_PLATFORM=offscreen;TMPDIR=/work/wt/fix-line/tests/platform/ui/msgbox" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/wt/fix-line/cmake/Kotobel2Helpers.cmake;28;add_test;/work/wt/fix-line/tests/platform/ui/msgbox/CMakeLists.txt;1;kotobel2_add_test;/work/wt/fix-line/tests/platform/ui/msgbox/CMakeLists.txt;0;")
