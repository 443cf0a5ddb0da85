file(REMOVE_RECURSE
  "CMakeFiles/platform_serial_autogen"
  "platform_serial_autogen/mocs_compilation.cpp"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/platform_serial_autogen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
