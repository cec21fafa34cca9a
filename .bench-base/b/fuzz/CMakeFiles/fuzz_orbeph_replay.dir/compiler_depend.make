# Empty compiler generated dependencies file for fuzz_orbeph_replay.
# This may be replaced when dependencies are built.
