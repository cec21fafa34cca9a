# CMake generated Testfile for 
# Source directory: /work/wt/edges/.bench-base/src/bench
# Build directory: /work/wt/edges/.bench-base/b/bench
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
