# Empty custom commands generated dependencies file for orbeph_changelog.
# This may be replaced when dependencies are built.
