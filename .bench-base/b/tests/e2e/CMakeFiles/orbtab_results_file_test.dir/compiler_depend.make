# Empty compiler generated dependencies file for orbtab_results_file_test.
# This may be replaced when dependencies are built.
