# Empty compiler generated dependencies file for published_places_test.
# This may be replaced when dependencies are built.
