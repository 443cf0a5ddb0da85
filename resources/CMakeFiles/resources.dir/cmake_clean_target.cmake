file(REMOVE_RECURSE
  "libresources.a"
)
