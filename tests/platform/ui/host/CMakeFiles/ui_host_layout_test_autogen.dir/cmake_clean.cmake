file(REMOVE_RECURSE
  "CMakeFiles/ui_host_layout_test_autogen"
  "ui_host_layout_test_autogen/mocs_compilation.cpp"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/ui_host_layout_test_autogen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
