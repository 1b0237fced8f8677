# --replay plays a level's recorded solution headless: it wins in the frame the solution
# records, leaves the player's save alone, and --screenshot takes a picture of any moment.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
# A save file that is not a new player's: the replay must neither read nor change it.
file(WRITE ${WORK}/data/playerFile.dat "a player's own record")

function(replay name)
  execute_process(COMMAND ${GAME} --headless --level 1 --replay --data-dir ${WORK}/data ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: the replay failed (${rc}):\n${out}${err}")
  endif()
  set(out "${out}${err}" PARENT_SCOPE)
endfunction()

replay(plays_to_the_win)
if(NOT out MATCHES "the replay won at frame ([0-9]+) \\(recorded ([0-9]+)\\)")
  message(FATAL_ERROR "plays_to_the_win: the winning panel never opened:\n${out}")
endif()
if(NOT CMAKE_MATCH_1 EQUAL CMAKE_MATCH_2)
  message(FATAL_ERROR "plays_to_the_win: won at frame ${CMAKE_MATCH_1}, recorded ${CMAKE_MATCH_2}")
endif()
set(won ${CMAKE_MATCH_1})
file(READ ${WORK}/data/playerFile.dat record)
if(NOT record STREQUAL "a player's own record" OR EXISTS ${WORK}/data/replay)
  message(FATAL_ERROR "plays_to_the_win: the replay touched the player's data folder")
endif()

# A picture of the moment before the win, and the run stops there.
math(EXPR before "${won} - 20")
replay(picture --screenshot ${WORK}/shot.png --screenshot-frame ${before})
if(NOT EXISTS ${WORK}/shot.png OR NOT out MATCHES "ran ${before} frames")
  message(FATAL_ERROR "picture: no picture of frame ${before}:\n${out}")
endif()

execute_process(COMMAND ${GAME} --headless --replay --frames 1 RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT "${out}${err}" MATCHES "give --level N or --level-file FILE")
  message(FATAL_ERROR "without a level: expected a refusal:\n${out}${err}")
endif()
message(STATUS "--replay cases passed")
