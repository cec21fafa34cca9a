file(REMOVE_RECURSE
  "libastro.a"
)
