# A screenshot run stops after its frame; --frames or --seconds, when given, say when to stop
# instead. Each case: the frames the run must report, whether the picture is written, the
# flags. The first frame has no length, so 0.5 s of game time takes 31 frames.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(shot name expected_frames expect_file)
  set(png ${WORK}/${name}.png)
  execute_process(
    COMMAND ${GAME} --headless --assets ${ASSETS} --scene Headless --data-dir ${WORK}/data --screenshot ${png} ${ARGN}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: the run failed (${rc}):\n${err}")
  endif()
  if(NOT "${out}${err}" MATCHES "ran ${expected_frames} frames")
    message(FATAL_ERROR "${name}: expected ${expected_frames} frames:\n${out}${err}")
  endif()
  if(expect_file AND NOT EXISTS ${png})
    message(FATAL_ERROR "${name}: no picture written")
  elseif(NOT expect_file AND EXISTS ${png})
    message(FATAL_ERROR "${name}: a picture of a frame the run never reached")
  endif()
endfunction()

shot(default_frame 60 TRUE)
shot(chosen_frame 5 TRUE --screenshot-frame 5)
shot(frames_run_on 12 TRUE --screenshot-frame 5 --frames 12)
shot(frames_stop_first 3 FALSE --screenshot-frame 5 --frames 3)
shot(seconds_run_on 31 TRUE --screenshot-frame 5 --seconds 0.5)
