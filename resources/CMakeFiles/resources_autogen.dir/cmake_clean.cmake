file(REMOVE_RECURSE
  "CMakeFiles/resources_autogen"
  "generated/EmbeddedTemplates.cpp"
  "resources_autogen/mocs_compilation.cpp"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/resources_autogen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
