file(REMOVE_RECURSE
  "CMakeFiles/elements_bench.dir/elements_bench.cpp.o"
  "CMakeFiles/elements_bench.dir/elements_bench.cpp.o.d"
  "elements_bench"
  "elements_bench.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/elements_bench.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
