# Empty dependencies file for parallel_test.
# This may be replaced when dependencies are built.
