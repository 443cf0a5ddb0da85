# CMake generated Testfile for 
# Source directory: /work/wt/fix-line/tests/e2e
# Build directory: /work/wt/fix-line/tests/e2e
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
add_test([=[e2e_send_test]=] "/root/.pyenv/shims/python3" "/work/wt/fix-line/tests/e2e/send_test.py" "/work/wt/fix-line/app/kotobel2" "/work/wt/fix-line/tools/fakemodem/fakemodem")
set_tests_properties([=[e2e_send_test]=] PROPERTIES  ENVIRONMENT "LC_ALL=C.UTF-8;LANG=C.UTF-8;TMPDIR=/work/wt/fix-line/tests/e2e;PYTHONDONTWRITEBYTECODE=1;LSAN_OPTIONS=suppressions='/work/wt/fix-line/tests/e2e/lsan-system-libraries.supp'" TIMEOUT "240" _BACKTRACE_TRIPLES "/work/wt/fix-line/tests/e2e/CMakeLists.txt;9;add_test;/work/wt/fix-line/tests/e2e/CMakeLists.txt;17;kotobel2_add_e2e_test;/work/wt/fix-line/tests/e2e/CMakeLists.txt;0;")
add_test([=[e2e_setup_test]=] "/root/.pyenv/shims/python3" "/work/wt/fix-line/tests/e2e/setup_test.py" "/work/wt/fix-line/app/kotobel2" "/work/wt/fix-line/tools/fakemodem/fakemodem")
set_tests_properties([=[e2e_setup_test]=] PROPERTIES  ENVIRONMENT "LC_ALL=C.UTF-8;LANG=C.UTF-8;TMPDIR=/work/wt/fix-line/tests/e2e;PYTHONDONTWRITEBYTECODE=1;LSAN_OPTIONS=suppressions='/work/wt/fix-line/tests/e2e/lsan-system-libraries.supp'" TIMEOUT "240" _BACKTRACE_TRIPLES "/work/wt/fix-line/tests/e2e/CMakeLists.txt;9;add_test;/work/wt/fix-line/tests/e2e/CMakeLists.txt;18;kotobel2_add_e2e_test;/work/wt/fix-line/tests/e2e/CMakeLists.txt;0;")
add_test([=[e2e_line_test]=] "/root/.pyenv/shims/python3" "/work/wt/fix-line/tests/e2e/line_test.py" "/work/wt/fix-line/app/kotobel2" "/work/wt/fix-line/tools/fakemodem/fakemodem")
set_tests_properties([=[e2e_line_test]=] PROPERTIES  ENVIRONMENT "LC_ALL=C.UTF-8;LANG=C.UTF-8;TMPDIR=/work/wt/fix-line/tests/e2e;PYTHONDONTWRITEBYTECODE=1;LSAN_OPTIONS=suppressions='/work/wt/fix-line/tests/e2e/lsan-system-libraries.supp'" TIMEOUT "240" _BACKTRACE_TRIPLES "/work/wt/fix-line/tests/e2e/CMakeLists.txt;9;add_test;/work/wt/fix-line/tests/e2e/CMakeLists.txt;19;kotobel2_add_e2e_test;/work/wt/fix-line/tests/e2e/CMakeLists.txt;0;")
