# Empty compiler generated dependencies file for chart_bench.
# This may be replaced when dependencies are built.
