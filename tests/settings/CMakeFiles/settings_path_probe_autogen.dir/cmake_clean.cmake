file(REMOVE_RECURSE
  "CMakeFiles/settings_path_probe_autogen"
  "settings_path_probe_autogen/mocs_compilation.cpp"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/settings_path_probe_autogen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
