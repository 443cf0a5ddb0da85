file(REMOVE_RECURSE
  "CMakeFiles/settings_kill_test_autogen"
  "settings_kill_test_autogen/mocs_compilation.cpp"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/settings_kill_test_autogen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
