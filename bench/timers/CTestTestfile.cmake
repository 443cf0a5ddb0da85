# CMake generated Testfile for 
# Source directory: /work/wt/fix-line/bench/timers
# Build directory: /work/wt/fix-line/bench/timers
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
