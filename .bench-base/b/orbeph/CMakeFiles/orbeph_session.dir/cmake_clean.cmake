file(REMOVE_RECURSE
  "CMakeFiles/orbeph_session.dir/session.cpp.o"
  "CMakeFiles/orbeph_session.dir/session.cpp.o.d"
  "liborbeph_session.a"
  "liborbeph_session.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/orbeph_session.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
