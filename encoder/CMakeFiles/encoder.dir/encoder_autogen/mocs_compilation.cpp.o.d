encoder/CMakeFiles/encoder.dir/encoder_autogen/mocs_compilation.cpp.o: \
 /work/wt/fix-line/encoder/encoder_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
