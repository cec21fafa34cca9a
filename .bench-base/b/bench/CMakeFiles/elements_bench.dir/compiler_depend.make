# Empty compiler generated dependencies file for elements_bench.
# This may be replaced when dependencies are built.
