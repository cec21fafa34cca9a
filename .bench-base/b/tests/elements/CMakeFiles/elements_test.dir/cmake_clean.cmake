file(REMOVE_RECURSE
  "CMakeFiles/elements_test.dir/key_test.cpp.o"
  "CMakeFiles/elements_test.dir/key_test.cpp.o.d"
  "CMakeFiles/elements_test.dir/line_test.cpp.o"
  "CMakeFiles/elements_test.dir/line_test.cpp.o.d"
  "CMakeFiles/elements_test.dir/match_test.cpp.o"
  "CMakeFiles/elements_test.dir/match_test.cpp.o.d"
  "CMakeFiles/elements_test.dir/observatories_test.cpp.o"
  "CMakeFiles/elements_test.dir/observatories_test.cpp.o.d"
  "CMakeFiles/elements_test.dir/packed_test.cpp.o"
  "CMakeFiles/elements_test.dir/packed_test.cpp.o.d"
  "CMakeFiles/elements_test.dir/reader_test.cpp.o"
  "CMakeFiles/elements_test.dir/reader_test.cpp.o.d"
  "elements_test"
  "elements_test.pdb"
  "elements_test[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/elements_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
