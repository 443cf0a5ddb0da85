platform/profile/CMakeFiles/platform_profile.dir/platform_profile_autogen/mocs_compilation.cpp.o: \
 /work/wt/fix-line/platform/profile/platform_profile_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
