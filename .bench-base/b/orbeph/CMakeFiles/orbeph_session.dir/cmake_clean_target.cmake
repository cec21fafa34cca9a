file(REMOVE_RECURSE
  "liborbeph_session.a"
)
