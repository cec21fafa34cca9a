# Empty compiler generated dependencies file for bench_baseline.
# This may be replaced when dependencies are built.
