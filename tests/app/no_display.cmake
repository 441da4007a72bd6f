# Runs the game binary where no screen can be reached and checks that it refuses to run unseen:
# an error on standard error and exit code 3, while --headless still runs.
#   cmake -DJETSKI=<binary> -DDATA=<folder> -P no_display.cmake
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})

function(run_game expected_rc)
  execute_process(COMMAND ${JETSKI} --data-dir ${DATA} --seconds 1 ${ARGN}
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET TIMEOUT 30)
  if(NOT rc STREQUAL expected_rc)
    message(FATAL_ERROR "jetski ${ARGN} (SDL_VIDEODRIVER '$ENV{SDL_VIDEODRIVER}'): exit ${rc}, "
                        "expected ${expected_rc}\n${err}")
  endif()
  if(expected_rc STREQUAL "3" AND NOT err MATCHES "No usable display")
    message(FATAL_ERROR "no display message on standard error:\n${err}")
  endif()
endfunction()

foreach(driver "" "no-such-driver" "offscreen" "dummy")
  set(ENV{SDL_VIDEODRIVER} "${driver}")
  if(driver STREQUAL "")
    unset(ENV{SDL_VIDEODRIVER})
  endif()
  run_game(3)
endforeach()
run_game(0 --headless)
