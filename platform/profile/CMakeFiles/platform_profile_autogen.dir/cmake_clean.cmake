file(REMOVE_RECURSE
  "CMakeFiles/platform_profile_autogen"
  "platform_profile_autogen/mocs_compilation.cpp"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/platform_profile_autogen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
