# CMake generated Testfile for 
# Source directory: /work/wt/edges/.bench-base/src
# Build directory: /work/wt/edges/.bench-base/b
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
subdirs("astro")
subdirs("console")
subdirs("dialogue")
subdirs("parallel")
subdirs("orbtab")
subdirs("elements")
subdirs("output")
subdirs("cli")
subdirs("orbeph")
subdirs("python")
subdirs("tests")
subdirs("bench")
subdirs("fuzz")
