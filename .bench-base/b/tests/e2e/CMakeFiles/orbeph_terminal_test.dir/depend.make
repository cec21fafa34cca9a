# Empty dependencies file for orbeph_terminal_test.
# This may be replaced when dependencies are built.
