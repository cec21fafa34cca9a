file(REMOVE_RECURSE
  "CMakeFiles/orbeph_python"
  "orbeph/__init__.py"
  "orbeph/__init__.pyi"
  "orbeph/py.typed"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/orbeph_python.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
