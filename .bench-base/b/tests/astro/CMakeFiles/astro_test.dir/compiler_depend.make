# Empty compiler generated dependencies file for astro_test.
# This may be replaced when dependencies are built.
