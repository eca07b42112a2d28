cmake_minimum_required(VERSION 3.25)
# Runs one scenario script twice through the runner, each run with a fresh data directory, the
# first with the arguments FIRST and the second with SECOND (each one text, split as a shell would), and fails unless
# both runs pass and write byte-identical logs. The script's "# args: ..." line is honoured as in
# run_scenario.cmake.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(STRINGS ${SCRIPT} header LIMIT_COUNT 5)
set(extra "")
foreach(line ${header})
  if(line MATCHES "^# args: (.*)$")
    string(REPLACE "@DATA@" "${DATA}" args "${CMAKE_MATCH_1}")
    separate_arguments(extra UNIX_COMMAND "${args}")
  endif()
endforeach()
foreach(run FIRST SECOND)
  separate_arguments(own UNIX_COMMAND "${${run}}")
  execute_process(COMMAND ${RUNNER} --headless --assets ${ASSETS} --data-dir ${WORK}/${run}
      --script ${SCRIPT} --log ${WORK}/${run}.log ${extra} ${own}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run with ${${run}}: exit ${rc}\n--- stdout\n${out}\n--- stderr\n${err}")
  endif()
endforeach()
file(SHA256 ${WORK}/FIRST.log first)
file(SHA256 ${WORK}/SECOND.log second)
if(NOT first STREQUAL second)
  execute_process(COMMAND diff ${WORK}/FIRST.log ${WORK}/SECOND.log OUTPUT_VARIABLE difference)
  message(FATAL_ERROR "the logs of ${FIRST} and ${SECOND} differ:\n${difference}")
endif()
