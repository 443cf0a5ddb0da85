file(REMOVE_RECURSE
  "libplatform_serial.a"
)
