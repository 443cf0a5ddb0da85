# Copies SOURCE to DESTINATION only when DESTINATION does not exist, so that
# a rebuild never overwrites the settings file a user has been keeping.
#   cmake -DSOURCE=<file> -DDESTINATION=<file> -P CopyIfMissing.cmake
if(NOT EXISTS "${DESTINATION}")
  file(COPY_FILE "${SOURCE}" "${DESTINATION}")
endif()
