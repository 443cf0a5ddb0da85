platform/serial/CMakeFiles/platform_serial.dir/platform_serial_autogen/mocs_compilation.cpp.o: \
 /work/wt/fix-line/platform/serial/platform_serial_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
