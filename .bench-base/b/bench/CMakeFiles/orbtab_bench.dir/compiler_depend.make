# Empty compiler generated dependencies file for orbtab_bench.
# This may be replaced when dependencies are built.
