file(REMOVE_RECURSE
  "CMakeFiles/terminal_mode_test.dir/terminal_mode_test.cpp.o"
  "CMakeFiles/terminal_mode_test.dir/terminal_mode_test.cpp.o.d"
  "terminal_mode_test"
  "terminal_mode_test.pdb"
  "terminal_mode_test[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/terminal_mode_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
