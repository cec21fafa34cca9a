# CMake generated Testfile for 
# Source directory: /work/wt/edges/.bench-base/src/tests/console
# Build directory: /work/wt/edges/.bench-base/b/tests/console
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/wt/edges/.bench-base/b/tests/console/console_test[1]_include.cmake")
include("/work/wt/edges/.bench-base/b/tests/console/terminal_test[1]_include.cmake")
