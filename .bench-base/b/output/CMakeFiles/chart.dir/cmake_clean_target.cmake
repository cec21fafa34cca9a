file(REMOVE_RECURSE
  "libchart.a"
)
