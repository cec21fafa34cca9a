file(REMOVE_RECURSE
  "CMakeFiles/orbeph.dir/main.cpp.o"
  "CMakeFiles/orbeph.dir/main.cpp.o.d"
  "orbeph"
  "orbeph.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/orbeph.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
