# CMake generated Testfile for 
# Source directory: /work/wt/fix-line/tests
# Build directory: /work/wt/fix-line/tests
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
subdirs("support")
subdirs("platform")
subdirs("settings")
subdirs("encoder")
subdirs("modem")
subdirs("tools")
subdirs("dialogs")
subdirs("resources")
subdirs("app")
subdirs("packaging")
subdirs("e2e")
