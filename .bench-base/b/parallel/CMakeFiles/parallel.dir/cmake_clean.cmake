file(REMOVE_RECURSE
  "CMakeFiles/parallel.dir/parallel.cpp.o"
  "CMakeFiles/parallel.dir/parallel.cpp.o.d"
  "libparallel.a"
  "libparallel.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/parallel.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
