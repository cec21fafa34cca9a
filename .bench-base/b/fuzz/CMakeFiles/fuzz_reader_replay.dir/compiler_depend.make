# Empty compiler generated dependencies file for fuzz_reader_replay.
# This may be replaced when dependencies are built.
