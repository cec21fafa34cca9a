# CMake generated Testfile for 
# Source directory: /work/wt/edges/.bench-base/src/tests
# Build directory: /work/wt/edges/.bench-base/b/tests
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
subdirs("astro")
subdirs("support")
subdirs("console")
subdirs("elements")
subdirs("parallel")
subdirs("output")
subdirs("cli")
subdirs("e2e")
subdirs("package")
subdirs("hardening")
subdirs("python")
