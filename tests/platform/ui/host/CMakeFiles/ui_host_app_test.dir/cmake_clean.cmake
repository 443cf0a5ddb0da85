file(REMOVE_RECURSE
  "CMakeFiles/ui_host_app_test_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/ui_host_app_test_autogen.dir/ParseCache.txt"
  "ui_host_app_test_autogen"
  "CMakeFiles/ui_host_app_test.dir/AppTest.cpp.o"
  "CMakeFiles/ui_host_app_test.dir/AppTest.cpp.o.d"
  "CMakeFiles/ui_host_app_test.dir/ui_host_app_test_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/ui_host_app_test.dir/ui_host_app_test_autogen/mocs_compilation.cpp.o.d"
  "ui_host_app_test"
  "ui_host_app_test.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/ui_host_app_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
