# Makes a fresh DATABASE from SCHEMA with SQLITE3, runs DRIVER on it with SCRIPT on its input
# and fails when the output differs from EXPECTED.
file(REMOVE ${DATABASE})
execute_process(COMMAND ${SQLITE3} ${DATABASE} INPUT_FILE ${SCHEMA} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${SQLITE3} could not make ${DATABASE}")
endif()
execute_process(COMMAND ${DRIVER} ${DATABASE} INPUT_FILE ${SCRIPT} OUTPUT_VARIABLE actual
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${DRIVER} exited with ${result}")
endif()
file(READ ${EXPECTED} expected)
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "output differs from ${EXPECTED}:\n${actual}")
endif()
