file(REMOVE_RECURSE
  "CMakeFiles/app_setup_buttons_test_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/app_setup_buttons_test_autogen.dir/ParseCache.txt"
  "app_setup_buttons_test_autogen"
  "CMakeFiles/app_setup_buttons_test.dir/SetupButtonsTest.cpp.o"
  "CMakeFiles/app_setup_buttons_test.dir/SetupButtonsTest.cpp.o.d"
  "CMakeFiles/app_setup_buttons_test.dir/app_setup_buttons_test_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/app_setup_buttons_test.dir/app_setup_buttons_test_autogen/mocs_compilation.cpp.o.d"
  "app_setup_buttons_test"
  "app_setup_buttons_test.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/app_setup_buttons_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
