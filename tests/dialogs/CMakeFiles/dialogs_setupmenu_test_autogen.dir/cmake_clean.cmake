file(REMOVE_RECURSE
  "CMakeFiles/dialogs_setupmenu_test_autogen"
  "dialogs_setupmenu_test_autogen/mocs_compilation.cpp"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/dialogs_setupmenu_test_autogen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
