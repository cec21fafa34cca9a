# Empty dependencies file for terminal_test.
# This may be replaced when dependencies are built.
