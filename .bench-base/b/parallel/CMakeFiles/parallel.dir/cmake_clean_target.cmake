file(REMOVE_RECURSE
  "libparallel.a"
)
