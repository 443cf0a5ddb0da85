# kotobel2_sjis_texts(<target> <table> <namespace>)
# Turns a UTF-8 table of the system's own texts (NAME<TAB>text, with \n, \t
# and \\ escapes) into the header <table-name>.h of Shift-JIS byte strings,
# so that no source file depends on the compiler's execution character set.
function(kotobel2_sjis_texts target table ns)
  get_filename_component(base ${table} NAME_WE)
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/generated)
  set(out ${out_dir}/${base}.h)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    COMMAND sjisgen ${CMAKE_CURRENT_SOURCE_DIR}/${table} ${out} ${ns}
    DEPENDS sjisgen ${CMAKE_CURRENT_SOURCE_DIR}/${table}
    COMMENT "Converting ${table} to Shift-JIS"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
  target_include_directories(${target} PUBLIC ${out_dir})
endfunction()

# kotobel2_add_test(<name> SOURCES ... LIBS ... [GUI])
# One test program per test file group, run by CTest with a fixed
# environment: the C locale, the offscreen Qt platform and a private
# temporary directory.
function(kotobel2_add_test name)
  cmake_parse_arguments(T "GUI" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} test_support GTest::gtest GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "LC_ALL=C.UTF-8;LANG=C.UTF-8;QT_QPA_PLATFORM=offscreen;TMPDIR=${CMAKE_CURRENT_BINARY_DIR}"
    TIMEOUT 300)
endfunction()

# kotobel2_add_python_test(<name> SCRIPT <file> [ARGS ...] [PYTHONPATH dir ...]
#                          [ENVIRONMENT NAME=value ...] [TIMEOUT seconds]
#                          [WORKING_DIRECTORY dir])
# A test written in Python (the standard library only), run by CTest with
# the interpreter found once and one environment for all of them: the
# C.UTF-8 locale, a private TMPDIR, no byte code written into the tree, and
# on the module path the shared test helpers (tests/support/python), the
# script's own folder and any PYTHONPATH folders given, so that no harness
# changes sys.path itself. SCRIPT and PYTHONPATH are relative to the
# current source folder. By hand, a test runs with the same path:
#   PYTHONPATH=tests/support/python:tests/e2e python3 tests/e2e/send_test.py ...
# (ctest -V -R NAME prints the environment).
function(kotobel2_add_python_test name)
  cmake_parse_arguments(T "" "SCRIPT;TIMEOUT;WORKING_DIRECTORY" "ARGS;PYTHONPATH;ENVIRONMENT" ${ARGN})
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  get_filename_component(script ${T_SCRIPT} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  get_filename_component(script_dir ${script} DIRECTORY)
  set(path ${PROJECT_SOURCE_DIR}/tests/support/python ${script_dir})
  foreach(dir ${T_PYTHONPATH})
    get_filename_component(dir ${dir} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND path ${dir})
  endforeach()
  list(JOIN path ":" pythonpath)
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 240)
  endif()
  if(NOT T_WORKING_DIRECTORY)
    set(T_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  add_test(NAME ${name} COMMAND ${Python3_EXECUTABLE} ${script} ${T_ARGS}
    WORKING_DIRECTORY ${T_WORKING_DIRECTORY})
  set_property(TEST ${name} PROPERTY ENVIRONMENT
    LC_ALL=C.UTF-8 LANG=C.UTF-8 TMPDIR=${CMAKE_CURRENT_BINARY_DIR} PYTHONDONTWRITEBYTECODE=1
    PYTHONPATH=${pythonpath} ${T_ENVIRONMENT})
  set_property(TEST ${name} PROPERTY TIMEOUT ${T_TIMEOUT})
endfunction()
