# CMake generated Testfile for 
# Source directory: /work/wt/fix-line
# Build directory: /work/wt/fix-line
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
subdirs("tools/sjisgen")
subdirs("platform")
subdirs("settings")
subdirs("encoder")
subdirs("modem")
subdirs("dialogs")
subdirs("resources")
subdirs("app")
subdirs("packaging")
subdirs("tools")
subdirs("tests")
subdirs("bench")
