file(REMOVE_RECURSE
  "CMakeFiles/orbtab_bench.dir/orbtab_bench.cpp.o"
  "CMakeFiles/orbtab_bench.dir/orbtab_bench.cpp.o.d"
  "CMakeFiles/orbtab_bench.dir/table_bench.cpp.o"
  "CMakeFiles/orbtab_bench.dir/table_bench.cpp.o.d"
  "orbtab_bench"
  "orbtab_bench.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/orbtab_bench.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
