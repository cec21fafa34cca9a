# Empty compiler generated dependencies file for elements_test.
# This may be replaced when dependencies are built.
