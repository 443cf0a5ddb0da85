# Runs templateshots into OUT and fails unless every picture is there and
# not empty.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${TOOL} ${OUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "templateshots exited with ${result}")
endif()
foreach(name template-109 template-110 template-111 template-112 template-113 template-115
             msgbox-stop msgbox-exclamation)
  set(png ${OUT}/${name}.png)
  if(NOT EXISTS ${png})
    message(FATAL_ERROR "missing ${png}")
  endif()
  file(SIZE ${png} size)
  if(size LESS 200)
    message(FATAL_ERROR "${png} is only ${size} bytes")
  endif()
endforeach()
message(STATUS "pictures in ${OUT}")
