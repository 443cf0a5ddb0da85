file(REMOVE_RECURSE
  "libtest_support_ui.a"
)
