# Empty dependencies file for fuzz_orbtab_replay.
# This may be replaced when dependencies are built.
