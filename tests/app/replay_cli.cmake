# Races level 1 by a scenario, then plays the kept run back with --replay: both must log the same
# race state hash. A damaged file is refused with a line naming it and a failing exit code.
#   cmake -DJETSKI=<binary> -DDATA=<folder> -DSCENARIO=<file> -P replay_cli.cmake
file(REMOVE_RECURSE ${DATA})

function(hash_of text out)
  string(REGEX MATCH "Race state hash: [0-9a-f]+" line "${text}")
  set(${out} "${line}" PARENT_SCOPE)
endfunction()

execute_process(COMMAND ${JETSKI} --headless --data-dir ${DATA} --fresh-data --scenario ${SCENARIO}
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET TIMEOUT 120)
hash_of("${err}" raced)
set(last ${DATA}/replays/level1-last.jsr)
if(NOT rc EQUAL 0 OR raced STREQUAL "" OR NOT EXISTS ${last})
  message(FATAL_ERROR "the race: exit ${rc}, hash '${raced}', no ${last}?\n${err}")
endif()

execute_process(COMMAND ${JETSKI} --headless --data-dir ${DATA} --replay ${last}
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET TIMEOUT 120)
hash_of("${err}" replayed)
if(NOT rc EQUAL 0 OR NOT replayed STREQUAL raced)
  message(FATAL_ERROR "the replay: exit ${rc}, '${replayed}' where the race logged '${raced}'\n${err}")
endif()

set(damaged ${DATA}/damaged.jsr)
file(WRITE ${damaged} "JSRP")
execute_process(COMMAND ${JETSKI} --headless --data-dir ${DATA} --replay ${damaged}
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET TIMEOUT 60)
if(NOT rc EQUAL 1 OR NOT err MATCHES "Replay refused: [^\n]*damaged.jsr: damaged: the header")
  message(FATAL_ERROR "the damaged file: exit ${rc}\n${err}")
endif()
