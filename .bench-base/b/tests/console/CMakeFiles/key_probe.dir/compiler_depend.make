# Empty compiler generated dependencies file for key_probe.
# This may be replaced when dependencies are built.
