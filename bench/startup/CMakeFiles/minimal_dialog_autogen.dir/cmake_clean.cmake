file(REMOVE_RECURSE
  "CMakeFiles/minimal_dialog_autogen"
  "minimal_dialog_autogen/mocs_compilation.cpp"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/minimal_dialog_autogen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
