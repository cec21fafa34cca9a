# Empty compiler generated dependencies file for precise_bench.
# This may be replaced when dependencies are built.
