file(REMOVE_RECURSE
  "libplatform_text.a"
)
