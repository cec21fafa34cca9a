# Empty compiler generated dependencies file for elements.
# This may be replaced when dependencies are built.
