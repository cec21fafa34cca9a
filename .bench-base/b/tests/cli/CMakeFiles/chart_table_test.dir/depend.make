# Empty dependencies file for chart_table_test.
# This may be replaced when dependencies are built.
