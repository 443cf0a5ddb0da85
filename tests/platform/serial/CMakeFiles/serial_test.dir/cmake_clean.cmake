file(REMOVE_RECURSE
  "CMakeFiles/serial_test_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/serial_test_autogen.dir/ParseCache.txt"
  "serial_test_autogen"
  "CMakeFiles/serial_test.dir/CommLineTest.cpp.o"
  "CMakeFiles/serial_test.dir/CommLineTest.cpp.o.d"
  "CMakeFiles/serial_test.dir/CommOpenTest.cpp.o"
  "CMakeFiles/serial_test.dir/CommOpenTest.cpp.o.d"
  "CMakeFiles/serial_test.dir/CommStallTest.cpp.o"
  "CMakeFiles/serial_test.dir/CommStallTest.cpp.o.d"
  "CMakeFiles/serial_test.dir/PortMapTest.cpp.o"
  "CMakeFiles/serial_test.dir/PortMapTest.cpp.o.d"
  "CMakeFiles/serial_test.dir/serial_test_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/serial_test.dir/serial_test_autogen/mocs_compilation.cpp.o.d"
  "serial_test"
  "serial_test.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/serial_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
