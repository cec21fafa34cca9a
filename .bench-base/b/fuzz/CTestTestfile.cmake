# CMake generated Testfile for 
# Source directory: /work/wt/edges/.bench-base/src/fuzz
# Build directory: /work/wt/edges/.bench-base/b/fuzz
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
add_test([=[fuzz.reader.corpus]=] "/work/wt/edges/.bench-base/b/fuzz/fuzz_reader_replay" "/work/wt/edges/.bench-base/src/fuzz/corpus/reader")
set_tests_properties([=[fuzz.reader.corpus]=] PROPERTIES  TIMEOUT "120" _BACKTRACE_TRIPLES "/work/wt/edges/.bench-base/src/fuzz/CMakeLists.txt;41;add_test;/work/wt/edges/.bench-base/src/fuzz/CMakeLists.txt;0;")
add_test([=[fuzz.format.corpus]=] "/work/wt/edges/.bench-base/b/fuzz/fuzz_format_replay" "/work/wt/edges/.bench-base/src/fuzz/corpus/format")
set_tests_properties([=[fuzz.format.corpus]=] PROPERTIES  TIMEOUT "120" _BACKTRACE_TRIPLES "/work/wt/edges/.bench-base/src/fuzz/CMakeLists.txt;41;add_test;/work/wt/edges/.bench-base/src/fuzz/CMakeLists.txt;0;")
add_test([=[fuzz.elements.corpus]=] "/work/wt/edges/.bench-base/b/fuzz/fuzz_elements_replay" "/work/wt/edges/.bench-base/src/fuzz/corpus/elements")
set_tests_properties([=[fuzz.elements.corpus]=] PROPERTIES  TIMEOUT "120" _BACKTRACE_TRIPLES "/work/wt/edges/.bench-base/src/fuzz/CMakeLists.txt;41;add_test;/work/wt/edges/.bench-base/src/fuzz/CMakeLists.txt;0;")
add_test([=[fuzz.orbeph.corpus]=] "/work/wt/edges/.bench-base/b/fuzz/fuzz_orbeph_replay" "/work/wt/edges/.bench-base/src/fuzz/corpus/orbeph")
set_tests_properties([=[fuzz.orbeph.corpus]=] PROPERTIES  TIMEOUT "120" _BACKTRACE_TRIPLES "/work/wt/edges/.bench-base/src/fuzz/CMakeLists.txt;41;add_test;/work/wt/edges/.bench-base/src/fuzz/CMakeLists.txt;0;")
add_test([=[fuzz.orbtab.corpus]=] "/work/wt/edges/.bench-base/b/fuzz/fuzz_orbtab_replay" "/work/wt/edges/.bench-base/src/fuzz/corpus/orbtab")
set_tests_properties([=[fuzz.orbtab.corpus]=] PROPERTIES  TIMEOUT "120" _BACKTRACE_TRIPLES "/work/wt/edges/.bench-base/src/fuzz/CMakeLists.txt;41;add_test;/work/wt/edges/.bench-base/src/fuzz/CMakeLists.txt;0;")
