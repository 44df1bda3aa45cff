# A race played through the menu by SCRIPT, then each of the recordings it
# left (KEPT, a list) re-simulated by `--headless --replay FILE --verify`,
# which must find the race ending as recorded; a recording cut short must be
# refused with exit code 2.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${GAME} --headless --seed 1 --prefs-dir ${WORK} --script ${SCRIPT}
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} exited with ${rc}")
endif()
foreach(kept ${KEPT})
  set(file ${WORK}/replays/${kept})
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "the race left no ${kept}")
  endif()
  execute_process(COMMAND ${GAME} --headless --replay ${file} --verify RESULT_VARIABLE rc OUTPUT_VARIABLE said)
  message(STATUS "${said}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${kept} did not replay as recorded (exit ${rc})")
  endif()
endforeach()
execute_process(COMMAND head -c 100 ${WORK}/replays/last.gdrace OUTPUT_FILE ${WORK}/cut.gdrace)
execute_process(COMMAND ${GAME} --headless --replay ${WORK}/cut.gdrace --verify RESULT_VARIABLE rc ERROR_VARIABLE said)
if(NOT rc EQUAL 2 OR NOT said MATCHES "damaged or cut short")
  message(FATAL_ERROR "a cut recording gave exit ${rc}: ${said}")
endif()
