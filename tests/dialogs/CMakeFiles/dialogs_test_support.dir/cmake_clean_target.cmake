file(REMOVE_RECURSE
  "libdialogs_test_support.a"
)
