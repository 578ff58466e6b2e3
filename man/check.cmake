# The check of tests/man.cmake: cmake -DPAGE=vuegen.1 -DVERSION=x.y.z -P check.cmake
find_program(GROFF groff REQUIRED)
execute_process(COMMAND ${GROFF} -ww -man -z ${PAGE}
  RESULT_VARIABLE status ERROR_VARIABLE warnings)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "groff -ww -man -z ${PAGE}: status ${status}\n${warnings}")
endif()
file(STRINGS ${PAGE} title REGEX "^\\.TH ")
if(NOT title MATCHES "\"vuegen ${VERSION}\"")
  message(FATAL_ERROR "the page's title line does not name vuegen ${VERSION}: ${title}")
endif()
