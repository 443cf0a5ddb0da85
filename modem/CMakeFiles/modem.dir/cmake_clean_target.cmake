file(REMOVE_RECURSE
  "libmodem.a"
)
