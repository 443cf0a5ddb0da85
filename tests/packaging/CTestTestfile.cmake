# CMake generated Testfile for 
# Source directory: /work/wt/fix-line/tests/packaging
# Build directory: /work/wt/fix-line/tests/packaging
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
add_test([=[packaging_launcher_test]=] "bash" "/work/wt/fix-line/tests/packaging/launcher_test.sh" "/work/wt/fix-line" "/work/wt/fix-line")
set_tests_properties([=[packaging_launcher_test]=] PROPERTIES  ENVIRONMENT "LC_ALL=C.UTF-8;TMPDIR=/work/wt/fix-line/tests/packaging" TIMEOUT "120" _BACKTRACE_TRIPLES "/work/wt/fix-line/tests/packaging/CMakeLists.txt;3;add_test;/work/wt/fix-line/tests/packaging/CMakeLists.txt;0;")
