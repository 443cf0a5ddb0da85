file(REMOVE_RECURSE
  "CMakeFiles/dialog_template_test_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/dialog_template_test_autogen.dir/ParseCache.txt"
  "dialog_template_test_autogen"
  "CMakeFiles/dialog_template_test.dir/DialogTemplateParserTest.cpp.o"
  "CMakeFiles/dialog_template_test.dir/DialogTemplateParserTest.cpp.o.d"
  "CMakeFiles/dialog_template_test.dir/dialog_template_test_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/dialog_template_test.dir/dialog_template_test_autogen/mocs_compilation.cpp.o.d"
  "dialog_template_test"
  "dialog_template_test.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/dialog_template_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
