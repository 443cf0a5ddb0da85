file(REMOVE_RECURSE
  "CMakeFiles/timer_service_test_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/timer_service_test_autogen.dir/ParseCache.txt"
  "timer_service_test_autogen"
  "CMakeFiles/timer_service_test.dir/RealClockTest.cpp.o"
  "CMakeFiles/timer_service_test.dir/RealClockTest.cpp.o.d"
  "CMakeFiles/timer_service_test.dir/TimerServiceTest.cpp.o"
  "CMakeFiles/timer_service_test.dir/TimerServiceTest.cpp.o.d"
  "CMakeFiles/timer_service_test.dir/timer_service_test_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/timer_service_test.dir/timer_service_test_autogen/mocs_compilation.cpp.o.d"
  "timer_service_test"
  "timer_service_test.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/timer_service_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
