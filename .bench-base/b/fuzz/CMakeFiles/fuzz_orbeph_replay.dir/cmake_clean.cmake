file(REMOVE_RECURSE
  "CMakeFiles/fuzz_orbeph_replay.dir/dialogue_fuzz.cpp.o"
  "CMakeFiles/fuzz_orbeph_replay.dir/dialogue_fuzz.cpp.o.d"
  "CMakeFiles/fuzz_orbeph_replay.dir/replay_main.cpp.o"
  "CMakeFiles/fuzz_orbeph_replay.dir/replay_main.cpp.o.d"
  "fuzz_orbeph_replay"
  "fuzz_orbeph_replay.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/fuzz_orbeph_replay.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
