file(REMOVE_RECURSE
  "CMakeFiles/platform_serial_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/platform_serial_autogen.dir/ParseCache.txt"
  "platform_serial_autogen"
  "CMakeFiles/platform_serial.dir/Comm.cpp.o"
  "CMakeFiles/platform_serial.dir/Comm.cpp.o.d"
  "CMakeFiles/platform_serial.dir/ControllingTerminal.cpp.o"
  "CMakeFiles/platform_serial.dir/ControllingTerminal.cpp.o.d"
  "CMakeFiles/platform_serial.dir/PortMap.cpp.o"
  "CMakeFiles/platform_serial.dir/PortMap.cpp.o.d"
  "CMakeFiles/platform_serial.dir/SerialSystem.cpp.o"
  "CMakeFiles/platform_serial.dir/SerialSystem.cpp.o.d"
  "CMakeFiles/platform_serial.dir/platform_serial_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/platform_serial.dir/platform_serial_autogen/mocs_compilation.cpp.o.d"
  "libplatform_serial.a"
  "libplatform_serial.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/platform_serial.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
