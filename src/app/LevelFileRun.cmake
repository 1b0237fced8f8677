# --level-file plays a level file kept anywhere, with the templates beside it; a file the game
# could not number, or that is not there, is refused. Each case: the expected exit (0 or
# not), a text the run must print, the flags after --headless.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/outside/templates)
# A level outside the repository, under a number the repository has no level for, that uses a
# template only the folder beside it has.
file(READ ${LEVEL} text)
string(REPLACE "\"objects\": [" "\"objects\": [{\"template\": \"Outside_Marker\"}," text "${text}")
file(WRITE ${WORK}/outside/Level_7.json "${text}")
file(WRITE ${WORK}/outside/templates/Outside_Marker.json "{\"name\": \"Outside_Marker\"}")
file(WRITE ${WORK}/outside/Mine.json "${text}")

function(run name expect_ok says)
  execute_process(COMMAND ${GAME} --headless --frames 30 --data-dir ${WORK}/data-${name} ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expect_ok AND NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: the run failed (${rc}):\n${out}${err}")
  elseif(NOT expect_ok AND rc EQUAL 0)
    message(FATAL_ERROR "${name}: the run was expected to fail:\n${out}${err}")
  endif()
  string(FIND "${out}${err}" "${says}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name}: expected \"${says}\" in:\n${out}${err}")
  endif()
endfunction()

run(plays_outside_file TRUE "loaded scene \"Level_7\"" --level-file ${WORK}/outside/Level_7.json)
run(needs_level_name FALSE "a level file is named Level_<N>.json" --level-file ${WORK}/outside/Mine.json)
run(missing_file FALSE "there is no such file" --level-file ${WORK}/outside/Level_8.json)
run(not_with_level FALSE "leave out --level and --scene" --level-file ${WORK}/outside/Level_7.json --level 2)
message(STATUS "--level-file cases passed")
