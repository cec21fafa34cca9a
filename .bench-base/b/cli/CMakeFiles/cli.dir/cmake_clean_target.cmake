file(REMOVE_RECURSE
  "libcli.a"
)
