file(REMOVE_RECURSE
  "CMakeFiles/fuzz_elements_replay.dir/elements_fuzz.cpp.o"
  "CMakeFiles/fuzz_elements_replay.dir/elements_fuzz.cpp.o.d"
  "CMakeFiles/fuzz_elements_replay.dir/replay_main.cpp.o"
  "CMakeFiles/fuzz_elements_replay.dir/replay_main.cpp.o.d"
  "fuzz_elements_replay"
  "fuzz_elements_replay.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/fuzz_elements_replay.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
