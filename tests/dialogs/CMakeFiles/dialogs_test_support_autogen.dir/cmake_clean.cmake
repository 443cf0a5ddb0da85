file(REMOVE_RECURSE
  "CMakeFiles/dialogs_test_support_autogen"
  "dialogs_test_support_autogen/mocs_compilation.cpp"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/dialogs_test_support_autogen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
