# Empty dependencies file for astro.
# This may be replaced when dependencies are built.
