file(REMOVE_RECURSE
  "liborbtab_session.a"
)
