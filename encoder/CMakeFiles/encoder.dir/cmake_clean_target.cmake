file(REMOVE_RECURSE
  "libencoder.a"
)
