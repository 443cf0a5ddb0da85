file(REMOVE_RECURSE
  "libplatform_profile.a"
)
