file(REMOVE_RECURSE
  "CMakeFiles/dialogue.dir/dialogue.cpp.o"
  "CMakeFiles/dialogue.dir/dialogue.cpp.o.d"
  "libdialogue.a"
  "libdialogue.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/dialogue.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
