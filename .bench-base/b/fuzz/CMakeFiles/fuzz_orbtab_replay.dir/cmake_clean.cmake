file(REMOVE_RECURSE
  "CMakeFiles/fuzz_orbtab_replay.dir/dialogue_fuzz.cpp.o"
  "CMakeFiles/fuzz_orbtab_replay.dir/dialogue_fuzz.cpp.o.d"
  "CMakeFiles/fuzz_orbtab_replay.dir/replay_main.cpp.o"
  "CMakeFiles/fuzz_orbtab_replay.dir/replay_main.cpp.o.d"
  "fuzz_orbtab_replay"
  "fuzz_orbtab_replay.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/fuzz_orbtab_replay.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
