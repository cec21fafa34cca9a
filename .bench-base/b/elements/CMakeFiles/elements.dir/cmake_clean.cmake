file(REMOVE_RECURSE
  "CMakeFiles/elements.dir/conic.cpp.o"
  "CMakeFiles/elements.dir/conic.cpp.o.d"
  "CMakeFiles/elements.dir/key.cpp.o"
  "CMakeFiles/elements.dir/key.cpp.o.d"
  "CMakeFiles/elements.dir/line.cpp.o"
  "CMakeFiles/elements.dir/line.cpp.o.d"
  "CMakeFiles/elements.dir/match.cpp.o"
  "CMakeFiles/elements.dir/match.cpp.o.d"
  "CMakeFiles/elements.dir/observatories.cpp.o"
  "CMakeFiles/elements.dir/observatories.cpp.o.d"
  "CMakeFiles/elements.dir/packed.cpp.o"
  "CMakeFiles/elements.dir/packed.cpp.o.d"
  "CMakeFiles/elements.dir/reader.cpp.o"
  "CMakeFiles/elements.dir/reader.cpp.o.d"
  "libelements.a"
  "libelements.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/elements.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
