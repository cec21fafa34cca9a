# Empty dependencies file for cli.
# This may be replaced when dependencies are built.
