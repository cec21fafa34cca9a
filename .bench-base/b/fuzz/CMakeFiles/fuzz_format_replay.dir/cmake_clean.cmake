file(REMOVE_RECURSE
  "CMakeFiles/fuzz_format_replay.dir/format_fuzz.cpp.o"
  "CMakeFiles/fuzz_format_replay.dir/format_fuzz.cpp.o.d"
  "CMakeFiles/fuzz_format_replay.dir/replay_main.cpp.o"
  "CMakeFiles/fuzz_format_replay.dir/replay_main.cpp.o.d"
  "fuzz_format_replay"
  "fuzz_format_replay.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/fuzz_format_replay.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
