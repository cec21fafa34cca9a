# Empty dependencies file for orbtab_session.
# This may be replaced when dependencies are built.
