# Turns the scdoc source INPUT into the roff page OUTPUT with the program
# SCDOC, which reads its standard input. The page's date is that of
# SOURCE_DATE_EPOCH when it is set, so that a package build is reproducible.
#
# A page with characters beyond ASCII gets a groff fallback (.fchar) for
# each of them from the table FALLBACKS, used only where the output device
# lacks the glyph: in the C locale man shows the page in ASCII, readable and
# without a warning, instead of dropping every Japanese character; a UTF-8
# terminal shows the characters themselves. A character without a row in
# the table is named in a warning (and man_pages_test, which reads the
# pages in the C locale, fails on it).
execute_process(COMMAND ${SCDOC} INPUT_FILE ${INPUT} OUTPUT_FILE ${OUTPUT}.tmp
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${OUTPUT}.tmp)
  message(FATAL_ERROR "scdoc failed on ${INPUT}")
endif()

file(READ ${OUTPUT}.tmp page)
file(STRINGS ${FALLBACKS} rows ENCODING UTF-8)
set(requests "")
set(rest "${page}")
foreach(row ${rows})
  if(row MATCHES "^#" OR NOT row MATCHES "^([^\t]+)\t(.+)$")
    continue()
  endif()
  set(char "${CMAKE_MATCH_1}")
  set(ascii "${CMAKE_MATCH_2}")
  string(FIND "${page}" "${char}" at)
  if(at GREATER_EQUAL 0)
    string(APPEND requests ".fchar ${char} ${ascii}\n")
    string(REPLACE "${char}" "" rest "${rest}")
  endif()
endforeach()
# What is left must be ASCII: every byte below 0x80 in hexadecimal.
string(HEX "${rest}" hex)
if(NOT hex MATCHES "^([0-7][0-9a-f])*$")
  string(REGEX REPLACE "[ -~\t\n]" "" others "${rest}")
  message(WARNING "${INPUT}: no ASCII fallback in ${FALLBACKS} for: ${others}")
endif()
if(requests)
  # After scdoc's first comment line, before any text.
  string(FIND "${page}" "\n" eol)
  math(EXPR eol "${eol} + 1")
  string(SUBSTRING "${page}" 0 ${eol} head)
  string(SUBSTRING "${page}" ${eol} -1 tail)
  file(WRITE ${OUTPUT}.tmp "${head}.\\\" ASCII forms of the page's other characters, for terminals without them\n${requests}${tail}")
endif()
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
