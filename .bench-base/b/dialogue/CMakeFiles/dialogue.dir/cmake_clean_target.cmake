file(REMOVE_RECURSE
  "libdialogue.a"
)
