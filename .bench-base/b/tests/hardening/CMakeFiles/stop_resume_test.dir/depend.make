# Empty dependencies file for stop_resume_test.
# This may be replaced when dependencies are built.
