file(REMOVE_RECURSE
  "CMakeFiles/fuzz_reader_replay.dir/reader_fuzz.cpp.o"
  "CMakeFiles/fuzz_reader_replay.dir/reader_fuzz.cpp.o.d"
  "CMakeFiles/fuzz_reader_replay.dir/replay_main.cpp.o"
  "CMakeFiles/fuzz_reader_replay.dir/replay_main.cpp.o.d"
  "fuzz_reader_replay"
  "fuzz_reader_replay.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/fuzz_reader_replay.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
