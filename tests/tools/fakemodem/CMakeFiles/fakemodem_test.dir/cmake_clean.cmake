file(REMOVE_RECURSE
  "CMakeFiles/fakemodem_test_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/fakemodem_test_autogen.dir/ParseCache.txt"
  "fakemodem_test_autogen"
  "CMakeFiles/fakemodem_test.dir/FakeModemAnswerTest.cpp.o"
  "CMakeFiles/fakemodem_test.dir/FakeModemAnswerTest.cpp.o.d"
  "CMakeFiles/fakemodem_test.dir/FakeModemDialTest.cpp.o"
  "CMakeFiles/fakemodem_test.dir/FakeModemDialTest.cpp.o.d"
  "CMakeFiles/fakemodem_test.dir/FakeModemHelpersTest.cpp.o"
  "CMakeFiles/fakemodem_test.dir/FakeModemHelpersTest.cpp.o.d"
  "CMakeFiles/fakemodem_test.dir/FakeModemProgramTest.cpp.o"
  "CMakeFiles/fakemodem_test.dir/FakeModemProgramTest.cpp.o.d"
  "CMakeFiles/fakemodem_test.dir/WavTones.cpp.o"
  "CMakeFiles/fakemodem_test.dir/WavTones.cpp.o.d"
  "CMakeFiles/fakemodem_test.dir/__/__/__/tools/fakemodem/ByteEscape.cpp.o"
  "CMakeFiles/fakemodem_test.dir/__/__/__/tools/fakemodem/ByteEscape.cpp.o.d"
  "CMakeFiles/fakemodem_test.dir/__/__/__/tools/fakemodem/CommandLine.cpp.o"
  "CMakeFiles/fakemodem_test.dir/__/__/__/tools/fakemodem/CommandLine.cpp.o.d"
  "CMakeFiles/fakemodem_test.dir/__/__/__/tools/fakemodem/DialPlan.cpp.o"
  "CMakeFiles/fakemodem_test.dir/__/__/__/tools/fakemodem/DialPlan.cpp.o.d"
  "CMakeFiles/fakemodem_test.dir/fakemodem_test_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/fakemodem_test.dir/fakemodem_test_autogen/mocs_compilation.cpp.o.d"
  "fakemodem_test"
  "fakemodem_test.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/fakemodem_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
