cmake_minimum_required(VERSION 3.25)
# Runs one scenario script through the runner with a fresh data directory.
# The script's first lines may carry "# args: ..." (extra runner arguments; @DATA@ is the test
# data folder) and
# "# exit: N" (the expected exit code, 0 by default).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(STRINGS ${SCRIPT} header LIMIT_COUNT 5)
set(extra "")
set(expected 0)
foreach(line ${header})
  if(line MATCHES "^# args: (.*)$")
    string(REPLACE "@DATA@" "${DATA}" args "${CMAKE_MATCH_1}")
    separate_arguments(extra UNIX_COMMAND "${args}")
  elseif(line MATCHES "^# exit: ([0-9]+)$")
    set(expected ${CMAKE_MATCH_1})
  elseif(line MATCHES "^# output: (.*)$")
    set(expect_output "${CMAKE_MATCH_1}")
  endif()
endforeach()
execute_process(COMMAND ${RUNNER} --headless --assets ${ASSETS} --data-dir ${WORK}/data
    --script ${SCRIPT} ${extra}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(DEFINED expect_output AND NOT "${out}${err}" MATCHES "${expect_output}")
  message(FATAL_ERROR "output does not match \"${expect_output}\"\n--- stdout\n${out}\n--- stderr\n${err}")
endif()
if(NOT rc EQUAL expected)
  message(FATAL_ERROR "exit ${rc}, expected ${expected}\n--- stdout\n${out}\n--- stderr\n${err}")
endif()
