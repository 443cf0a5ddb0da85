resources/CMakeFiles/resources.dir/resources_autogen/mocs_compilation.cpp.o: \
 /work/wt/fix-line/resources/resources_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
