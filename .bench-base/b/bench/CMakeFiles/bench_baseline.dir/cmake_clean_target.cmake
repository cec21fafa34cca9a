file(REMOVE_RECURSE
  "libbench_baseline.a"
)
