file(REMOVE_RECURSE
  "libelements.a"
)
