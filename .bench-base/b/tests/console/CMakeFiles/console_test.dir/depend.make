# Empty dependencies file for console_test.
# This may be replaced when dependencies are built.
