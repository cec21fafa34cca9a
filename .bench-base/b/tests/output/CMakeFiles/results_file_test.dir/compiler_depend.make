# Empty compiler generated dependencies file for results_file_test.
# This may be replaced when dependencies are built.
