file(REMOVE_RECURSE
  "CMakeFiles/timer_service_test_autogen"
  "timer_service_test_autogen/mocs_compilation.cpp"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/timer_service_test_autogen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
