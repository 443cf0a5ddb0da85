file(REMOVE_RECURSE
  "CMakeFiles/profile_scale_test_autogen"
  "profile_scale_test_autogen/mocs_compilation.cpp"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/profile_scale_test_autogen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
