# Empty custom commands generated dependencies file for orbeph_man_pages.
# This may be replaced when dependencies are built.
