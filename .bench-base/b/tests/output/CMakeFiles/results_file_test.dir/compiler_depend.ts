# CMAKE generated file: DO NOT EDIT!
# Timestamp file for compiler generated dependencies management for results_file_test.
