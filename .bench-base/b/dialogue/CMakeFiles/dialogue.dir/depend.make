# Empty dependencies file for dialogue.
# This may be replaced when dependencies are built.
