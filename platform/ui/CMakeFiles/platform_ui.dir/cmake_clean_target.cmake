file(REMOVE_RECURSE
  "libplatform_ui.a"
)
