file(REMOVE_RECURSE
  "libdialogs.a"
)
