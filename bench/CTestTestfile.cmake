# CMake generated Testfile for 
# Source directory: /work/wt/fix-line/bench
# Build directory: /work/wt/fix-line/bench
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
subdirs("settings")
subdirs("timers")
subdirs("startup")
