modem/CMakeFiles/modem.dir/modem_autogen/mocs_compilation.cpp.o: \
 /work/wt/fix-line/modem/modem_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
