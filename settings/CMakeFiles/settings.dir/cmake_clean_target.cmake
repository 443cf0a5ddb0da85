file(REMOVE_RECURSE
  "libsettings.a"
)
