file(REMOVE_RECURSE
  "CMakeFiles/modem_dialer_test_autogen"
  "modem_dialer_test_autogen/mocs_compilation.cpp"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/modem_dialer_test_autogen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
