# Turns the scdoc source INPUT into the roff page OUTPUT with the program
# SCDOC, which reads its standard input. The page's date is that of
# SOURCE_DATE_EPOCH when it is set, so that a package build is reproducible.
execute_process(COMMAND ${SCDOC} INPUT_FILE ${INPUT} OUTPUT_FILE ${OUTPUT}.tmp
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${OUTPUT}.tmp)
  message(FATAL_ERROR "scdoc failed on ${INPUT}")
endif()
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
