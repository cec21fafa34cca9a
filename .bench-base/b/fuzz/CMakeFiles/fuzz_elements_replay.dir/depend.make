# Empty dependencies file for fuzz_elements_replay.
# This may be replaced when dependencies are built.
