# Empty compiler generated dependencies file for orbeph_session.
# This may be replaced when dependencies are built.
