file(REMOVE_RECURSE
  "CMakeFiles/terminal_test.dir/terminal_test.cpp.o"
  "CMakeFiles/terminal_test.dir/terminal_test.cpp.o.d"
  "terminal_test"
  "terminal_test.pdb"
  "terminal_test[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/terminal_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
