file(REMOVE_RECURSE
  "CMakeFiles/app_test_support_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/app_test_support_autogen.dir/ParseCache.txt"
  "app_test_support_autogen"
  "CMakeFiles/app_test_support.dir/ModalDialogs.cpp.o"
  "CMakeFiles/app_test_support.dir/ModalDialogs.cpp.o.d"
  "CMakeFiles/app_test_support.dir/SendWindowFixture.cpp.o"
  "CMakeFiles/app_test_support.dir/SendWindowFixture.cpp.o.d"
  "CMakeFiles/app_test_support.dir/SettingsText.cpp.o"
  "CMakeFiles/app_test_support.dir/SettingsText.cpp.o.d"
  "CMakeFiles/app_test_support.dir/app_test_support_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/app_test_support.dir/app_test_support_autogen/mocs_compilation.cpp.o.d"
  "libapp_test_support.a"
  "libapp_test_support.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/app_test_support.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
