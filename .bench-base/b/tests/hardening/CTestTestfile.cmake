# CMake generated Testfile for 
# Source directory: /work/wt/edges/.bench-base/src/tests/hardening
# Build directory: /work/wt/edges/.bench-base/b/tests/hardening
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/wt/edges/.bench-base/b/tests/hardening/finiteness_test[1]_include.cmake")
include("/work/wt/edges/.bench-base/b/tests/hardening/terminal_mode_test[1]_include.cmake")
include("/work/wt/edges/.bench-base/b/tests/hardening/stop_resume_test[1]_include.cmake")
add_test([=[hardening.limits_and_signals]=] "bash" "/work/wt/edges/.bench-base/src/tests/hardening/limits_and_signals.sh" "/work/wt/edges/.bench-base/b/orbtab/orbtab" "/work/wt/edges/.bench-base/b/orbeph/orbeph" "/work/wt/edges/.bench-base/src/tests/e2e/cases" "/work/wt/edges/.bench-base/src/tests/elements/data/mpcorb_excerpt.dat" "0")
set_tests_properties([=[hardening.limits_and_signals]=] PROPERTIES  TIMEOUT "240" _BACKTRACE_TRIPLES "/work/wt/edges/.bench-base/src/tests/hardening/CMakeLists.txt;15;add_test;/work/wt/edges/.bench-base/src/tests/hardening/CMakeLists.txt;0;")
