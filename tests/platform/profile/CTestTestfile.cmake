# CMake generated Testfile for 
# Source directory: /work/wt/fix-line/tests/platform/profile
# Build directory: /work/wt/fix-line/tests/platform/profile
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
add_test([=[profile_test]=] "/work/wt/fix-line/tests/platform/profile/profile_test")
set_tests_properties([=[profile_test]=] PROPERTIES  ENVIRONMENT "LC_ALL=C.UTF-8;LANG=C.UTF-8;QT_QPA_PLATFORM=offscreen;TMPDIR=/work/wt/fix-line/tests/platform/profile" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/wt/fix-line/cmake/Kotobel2Helpers.cmake;28;add_test;/work/wt/fix-line/tests/platform/profile/CMakeLists.txt;1;kotobel2_add_test;/work/wt/fix-line/tests/platform/profile/CMakeLists.txt;0;")
add_test([=[profile_scale_test]=] "/work/wt/fix-line/tests/platform/profile/profile_scale_test")
set_tests_properties([=[profile_scale_test]=] PROPERTIES  ENVIRONMENT "LC_ALL=C.UTF-8;LANG=C.UTF-8;QT_QPA_PLATFORM=offscreen;TMPDIR=/work/wt/fix-line/tests/platform/profile" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/wt/fix-line/cmake/Kotobel2Helpers.cmake;28;add_test;/work/wt/fix-line/tests/platform/profile/CMakeLists.txt;6;kotobel2_add_test;/work/wt/fix-line/tests/platform/profile/CMakeLists.txt;0;")
