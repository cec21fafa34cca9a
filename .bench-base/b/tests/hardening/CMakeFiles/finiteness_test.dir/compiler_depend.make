# Empty compiler generated dependencies file for finiteness_test.
# This may be replaced when dependencies are built.
