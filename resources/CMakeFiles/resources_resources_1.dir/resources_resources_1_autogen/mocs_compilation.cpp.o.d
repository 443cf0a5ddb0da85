resources/CMakeFiles/resources_resources_1.dir/resources_resources_1_autogen/mocs_compilation.cpp.o: \
 /work/wt/fix-line/resources/resources_resources_1_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
