# Empty compiler generated dependencies file for chart_test.
# This may be replaced when dependencies are built.
