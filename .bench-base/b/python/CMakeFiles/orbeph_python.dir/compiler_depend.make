# Empty custom commands generated dependencies file for orbeph_python.
# This may be replaced when dependencies are built.
