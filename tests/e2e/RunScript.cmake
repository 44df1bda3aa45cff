# Runs one automation script headless in a clean preference folder. A first
# line "# args: ..." adds options (e.g. --level 1 --vehicle 1). A line
# "# then: FILE" among the first three runs FILE next, as a second launch of
# the game on the same preference folder (a FILE.relaunch.gdscript is no test
# of its own).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(STRINGS ${SCRIPT} head LIMIT_COUNT 3)
set(extra "")
set(then "")
foreach(line ${head})
  if(line MATCHES "^# args: (.*)$")
    separate_arguments(extra UNIX_COMMAND "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^# then: (.*)$")
    get_filename_component(folder ${SCRIPT} DIRECTORY)
    set(then "${folder}/${CMAKE_MATCH_1}")
  endif()
endforeach()
execute_process(COMMAND ${GAME} --headless --seed 1 --prefs-dir ${WORK} ${extra} --script ${SCRIPT}
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} exited with ${rc}")
endif()
if(then)
  execute_process(COMMAND ${GAME} --headless --seed 1 --prefs-dir ${WORK} --script ${then}
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${then} (the relaunch) exited with ${rc}")
  endif()
endif()
