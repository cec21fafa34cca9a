# Empty dependencies file for output.
# This may be replaced when dependencies are built.
