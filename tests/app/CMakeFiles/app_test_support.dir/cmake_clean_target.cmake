file(REMOVE_RECURSE
  "libapp_test_support.a"
)
