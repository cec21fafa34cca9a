file(REMOVE_RECURSE
  "CMakeFiles/orbeph_changelog"
  "changelog.Debian.gz"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/orbeph_changelog.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
