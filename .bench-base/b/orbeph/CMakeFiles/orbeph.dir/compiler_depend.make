# Empty compiler generated dependencies file for orbeph.
# This may be replaced when dependencies are built.
