# Converts a UTF-8 text file with LF line ends into Shift-JIS (code page
# 932) with CRLF line ends, as the program's settings file is kept.
#   cmake -DINPUT=<utf-8 file> -DOUTPUT=<file> -P ShiftJisCrlf.cmake
# A character that code page 932 cannot hold stops the build.
file(READ "${INPUT}" text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
set(crlf "${OUTPUT}.crlf")
file(WRITE "${crlf}" "${text}")
execute_process(COMMAND iconv -f UTF-8 -t CP932 "${crlf}"
                OUTPUT_FILE "${OUTPUT}.part"
                RESULT_VARIABLE result)
file(REMOVE "${crlf}")
if(NOT result EQUAL 0)
  file(REMOVE "${OUTPUT}.part")
  message(FATAL_ERROR "cannot convert ${INPUT} to Shift-JIS")
endif()
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
