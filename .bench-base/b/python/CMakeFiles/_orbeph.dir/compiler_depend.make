# Empty compiler generated dependencies file for _orbeph.
# This may be replaced when dependencies are built.
