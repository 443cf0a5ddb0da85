tools/sjisgen/CMakeFiles/sjisgen.dir/sjisgen_autogen/mocs_compilation.cpp.o: \
 /work/wt/fix-line/tools/sjisgen/sjisgen_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
