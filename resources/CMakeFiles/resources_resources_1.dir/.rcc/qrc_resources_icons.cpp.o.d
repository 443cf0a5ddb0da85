resources/CMakeFiles/resources_resources_1.dir/.rcc/qrc_resources_icons.cpp.o: \
 /work/wt/fix-line/resources/.rcc/qrc_resources_icons.cpp \
 /usr/include/stdc-predef.h
