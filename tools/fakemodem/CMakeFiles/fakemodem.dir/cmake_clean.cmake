file(REMOVE_RECURSE
  "CMakeFiles/fakemodem_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/fakemodem_autogen.dir/ParseCache.txt"
  "fakemodem_autogen"
  "CMakeFiles/fakemodem.dir/ByteEscape.cpp.o"
  "CMakeFiles/fakemodem.dir/ByteEscape.cpp.o.d"
  "CMakeFiles/fakemodem.dir/CommandLine.cpp.o"
  "CMakeFiles/fakemodem.dir/CommandLine.cpp.o.d"
  "CMakeFiles/fakemodem.dir/CommandLog.cpp.o"
  "CMakeFiles/fakemodem.dir/CommandLog.cpp.o.d"
  "CMakeFiles/fakemodem.dir/DialPlan.cpp.o"
  "CMakeFiles/fakemodem.dir/DialPlan.cpp.o.d"
  "CMakeFiles/fakemodem.dir/DtmfWav.cpp.o"
  "CMakeFiles/fakemodem.dir/DtmfWav.cpp.o.d"
  "CMakeFiles/fakemodem.dir/PtyLink.cpp.o"
  "CMakeFiles/fakemodem.dir/PtyLink.cpp.o.d"
  "CMakeFiles/fakemodem.dir/VirtualModem.cpp.o"
  "CMakeFiles/fakemodem.dir/VirtualModem.cpp.o.d"
  "CMakeFiles/fakemodem.dir/fakemodem_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/fakemodem.dir/fakemodem_autogen/mocs_compilation.cpp.o.d"
  "CMakeFiles/fakemodem.dir/main.cpp.o"
  "CMakeFiles/fakemodem.dir/main.cpp.o.d"
  "fakemodem"
  "fakemodem.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/fakemodem.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
