file(REMOVE_RECURSE
  "CMakeFiles/_orbeph.dir/module.cpp.o"
  "CMakeFiles/_orbeph.dir/module.cpp.o.d"
  "orbeph/_orbeph.cpython-311-x86_64-linux-gnu.so"
  "orbeph/_orbeph.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/_orbeph.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
