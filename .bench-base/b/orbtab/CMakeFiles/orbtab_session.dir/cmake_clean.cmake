file(REMOVE_RECURSE
  "CMakeFiles/orbtab_session.dir/session.cpp.o"
  "CMakeFiles/orbtab_session.dir/session.cpp.o.d"
  "liborbtab_session.a"
  "liborbtab_session.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/orbtab_session.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
