file(REMOVE_RECURSE
  "CMakeFiles/modem_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/modem_autogen.dir/ParseCache.txt"
  "modem_autogen"
  "CMakeFiles/modem.dir/ModemDialer.cpp.o"
  "CMakeFiles/modem.dir/ModemDialer.cpp.o.d"
  "CMakeFiles/modem.dir/OpenFailureText.cpp.o"
  "CMakeFiles/modem.dir/OpenFailureText.cpp.o.d"
  "CMakeFiles/modem.dir/modem_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/modem.dir/modem_autogen/mocs_compilation.cpp.o.d"
  "libmodem.a"
  "libmodem.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/modem.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
