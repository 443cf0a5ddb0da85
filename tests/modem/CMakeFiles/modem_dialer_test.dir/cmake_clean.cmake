file(REMOVE_RECURSE
  "CMakeFiles/modem_dialer_test_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/modem_dialer_test_autogen.dir/ParseCache.txt"
  "modem_dialer_test_autogen"
  "CMakeFiles/modem_dialer_test.dir/DialerCommandTest.cpp.o"
  "CMakeFiles/modem_dialer_test.dir/DialerCommandTest.cpp.o.d"
  "CMakeFiles/modem_dialer_test.dir/DialerDeviceTest.cpp.o"
  "CMakeFiles/modem_dialer_test.dir/DialerDeviceTest.cpp.o.d"
  "CMakeFiles/modem_dialer_test.dir/DialerFailureTest.cpp.o"
  "CMakeFiles/modem_dialer_test.dir/DialerFailureTest.cpp.o.d"
  "CMakeFiles/modem_dialer_test.dir/DialerFixture.cpp.o"
  "CMakeFiles/modem_dialer_test.dir/DialerFixture.cpp.o.d"
  "CMakeFiles/modem_dialer_test.dir/DialerHangUpTest.cpp.o"
  "CMakeFiles/modem_dialer_test.dir/DialerHangUpTest.cpp.o.d"
  "CMakeFiles/modem_dialer_test.dir/DialerStallTest.cpp.o"
  "CMakeFiles/modem_dialer_test.dir/DialerStallTest.cpp.o.d"
  "CMakeFiles/modem_dialer_test.dir/OpenFailureTextTest.cpp.o"
  "CMakeFiles/modem_dialer_test.dir/OpenFailureTextTest.cpp.o.d"
  "CMakeFiles/modem_dialer_test.dir/PortsSectionTest.cpp.o"
  "CMakeFiles/modem_dialer_test.dir/PortsSectionTest.cpp.o.d"
  "CMakeFiles/modem_dialer_test.dir/modem_dialer_test_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/modem_dialer_test.dir/modem_dialer_test_autogen/mocs_compilation.cpp.o.d"
  "modem_dialer_test"
  "modem_dialer_test.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/modem_dialer_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
