file(REMOVE_RECURSE
  "CMakeFiles/orbtab.dir/main.cpp.o"
  "CMakeFiles/orbtab.dir/main.cpp.o.d"
  "orbtab"
  "orbtab.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/orbtab.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
