# Empty compiler generated dependencies file for terminal_mode_test.
# This may be replaced when dependencies are built.
