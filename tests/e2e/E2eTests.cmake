# Every automation script under tests/e2e/ is an end-to-end test: the game runs
# it headless with a fresh preference folder and must exit with code 0. Scene
# checks wait a few frames after a scene change: the new scene's first frames
# settle what it shows.
file(GLOB e2e_scripts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/e2e/*.gdscript)
list(FILTER e2e_scripts EXCLUDE REGEX "\\.relaunch\\.gdscript$")
foreach(script ${e2e_scripts})
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME e2e.${name}
           COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:gravadrome> -DSCRIPT=${script}
                   -DWORK=${CMAKE_CURRENT_BINARY_DIR}/e2e-work/${name}
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/e2e/RunScript.cmake)
  set_tests_properties(e2e.${name} PROPERTIES LABELS e2e TIMEOUT 300)
endforeach()

# A race through the menu leaves its recordings, and each replays exactly:
# one driven by keys and left for the menu, one lost and continued after a video.
foreach(run "race_through_menu:replay/race_through_menu" "continue_video:rewards_continue_video")
  string(REPLACE ":" ";" parts ${run})
  list(GET parts 0 name)
  list(GET parts 1 script)
  add_test(NAME e2e.replay_verify_${name}
           COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:gravadrome>
                   -DSCRIPT=${CMAKE_CURRENT_SOURCE_DIR}/e2e/${script}.gdscript "-DKEPT=last.gdrace;best-01.gdrace"
                   -DWORK=${CMAKE_CURRENT_BINARY_DIR}/e2e-work/replay_verify_${name}
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/e2e/ReplayVerify.cmake)
  set_tests_properties(e2e.replay_verify_${name} PROPERTIES LABELS e2e TIMEOUT 300)
endforeach()

# The car test prints one row per car with its garage bars.
add_test(NAME e2e.car_test COMMAND gravadrome --car-test)
set_tests_properties(e2e.car_test PROPERTIES LABELS e2e TIMEOUT 300
                     PASS_REGULAR_EXPRESSION "Gecko +[0-9.]+ s +[0-9.]+ s +[0-9.]+ +[0-9.]+ m +[0-9.]+ g +[0-9.]+ g +[0-9.]+")

# A fresh build folder has no timings for ctest to plan by: COST starts the
# long runs first, so the short tests fill the other cores round them instead
# of leaving a monkey to finish alone.
#
# The monkey: random events from the splash on, checking the saved progress
# after each; three seeds of 20,000 events, and a long run labelled slow,
# which the full test run plays on the release build (a debug build takes
# over ten minutes for it).
foreach(seed 1 2 3)
  add_test(NAME e2e.monkey_seed_${seed}
           COMMAND $<TARGET_FILE:gravadrome> --headless --monkey 20000 --seed ${seed}
                   --prefs-dir ${CMAKE_CURRENT_BINARY_DIR}/e2e-work/monkey_${seed})
  # Seed 3 taps Replay often, and each replay races its race again: 950 s in a debug build.
  set_tests_properties(e2e.monkey_seed_${seed} PROPERTIES LABELS e2e TIMEOUT 1500 COST 200
                       FIXTURES_REQUIRED monkey_folders)
endforeach()
add_test(NAME e2e.monkey_long COMMAND $<TARGET_FILE:gravadrome> --headless --monkey 100000 --seed 4
         --prefs-dir ${CMAKE_CURRENT_BINARY_DIR}/e2e-work/monkey_long)
set_tests_properties(e2e.monkey_long PROPERTIES LABELS slow TIMEOUT 1800 COST 1000 FIXTURES_REQUIRED monkey_folders)
# A brief one for the sanitizer run, where every event costs several times more.
add_test(NAME e2e.monkey_brief COMMAND $<TARGET_FILE:gravadrome> --headless --monkey 2000 --seed 5
         --prefs-dir ${CMAKE_CURRENT_BINARY_DIR}/e2e-work/monkey_brief)
set_tests_properties(e2e.monkey_brief PROPERTIES LABELS e2e TIMEOUT 900 COST 50 FIXTURES_REQUIRED monkey_folders)
# Each monkey starts on an empty preference folder.
add_test(NAME e2e.monkey_folders COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_CURRENT_BINARY_DIR}/e2e-work/monkey_1
         ${CMAKE_CURRENT_BINARY_DIR}/e2e-work/monkey_2 ${CMAKE_CURRENT_BINARY_DIR}/e2e-work/monkey_3
         ${CMAKE_CURRENT_BINARY_DIR}/e2e-work/monkey_long ${CMAKE_CURRENT_BINARY_DIR}/e2e-work/monkey_brief)
set_tests_properties(e2e.monkey_folders PROPERTIES FIXTURES_SETUP monkey_folders LABELS e2e)

# The level gate over every shipped level, a process per level on the two
# cores it asks for.
add_test(NAME levels.gate COMMAND gravadrome --verify-levels --jobs 2)
set_tests_properties(levels.gate PROPERTIES LABELS slow TIMEOUT 1200 PROCESSORS 2 COST 100)

# The soak: autopilot races through the menu, every level and car in turn,
# failing when a load leaves anything behind or resident memory keeps growing.
# A thousand races make the full run (`gravadrome --headless --soak 1000` on the
# release build); the test run does thirty.
add_test(NAME e2e.soak COMMAND $<TARGET_FILE:gravadrome> --headless --soak 30
         --prefs-dir ${CMAKE_CURRENT_BINARY_DIR}/e2e-work/soak)
set_tests_properties(e2e.soak PROPERTIES LABELS slow TIMEOUT 900 COST 100 FIXTURES_REQUIRED soak_folder)
add_test(NAME e2e.soak_folder COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_CURRENT_BINARY_DIR}/e2e-work/soak)
set_tests_properties(e2e.soak_folder PROPERTIES FIXTURES_SETUP soak_folder LABELS slow)
