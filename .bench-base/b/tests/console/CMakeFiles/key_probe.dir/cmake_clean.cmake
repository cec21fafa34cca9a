file(REMOVE_RECURSE
  "CMakeFiles/key_probe.dir/key_probe.cpp.o"
  "CMakeFiles/key_probe.dir/key_probe.cpp.o.d"
  "key_probe"
  "key_probe.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/key_probe.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
