# Empty compiler generated dependencies file for parallel.
# This may be replaced when dependencies are built.
