file(REMOVE_RECURSE
  "CMakeFiles/finiteness_test.dir/finiteness_test.cpp.o"
  "CMakeFiles/finiteness_test.dir/finiteness_test.cpp.o.d"
  "finiteness_test"
  "finiteness_test.pdb"
  "finiteness_test[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/finiteness_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
