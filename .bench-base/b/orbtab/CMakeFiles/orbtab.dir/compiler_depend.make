# Empty compiler generated dependencies file for orbtab.
# This may be replaced when dependencies are built.
