file(REMOVE_RECURSE
  "CMakeFiles/precise_bench.dir/precise_bench.cpp.o"
  "CMakeFiles/precise_bench.dir/precise_bench.cpp.o.d"
  "precise_bench"
  "precise_bench.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/precise_bench.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
