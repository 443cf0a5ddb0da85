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
