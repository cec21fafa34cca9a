file(REMOVE_RECURSE
  "CMakeFiles/orbeph_terminal_test.dir/orbeph_terminal_test.cpp.o"
  "CMakeFiles/orbeph_terminal_test.dir/orbeph_terminal_test.cpp.o.d"
  "orbeph_terminal_test"
  "orbeph_terminal_test.pdb"
  "orbeph_terminal_test[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/orbeph_terminal_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
