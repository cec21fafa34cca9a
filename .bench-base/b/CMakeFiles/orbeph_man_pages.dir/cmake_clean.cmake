file(REMOVE_RECURSE
  "CMakeFiles/orbeph_man_pages"
  "man/orbeph.1.gz"
  "man/orbtab.1.gz"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/orbeph_man_pages.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
