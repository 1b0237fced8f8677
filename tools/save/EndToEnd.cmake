# Runs zorvik-save on a small record: write, check, dump (must give the same text back),
# then check on a damaged file (must fail with a reason).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

set(record [=[{"creationDateTime":"2024-03-05T14:07:09Z","latestUnlockedLevel":"2","latestUnlockedChapter":"1","overallScore":"120","overallStars":"2","playerName":"Zoë","remainingLives":"11","latestLostLifeDateTime":"2024-03-05T14:09:00Z","livesRecoveryStartDateTime":"2024-03-05T14:09:00Z","livesRecoverySwitch":"1","diamonds":"1000","extras":{"timeSlowers":"3","pathShowers":"2"},"chapterLockingEnabled":"1","levelDetails":[{"num":1,"score":"120","stars":"2","matchTime":"2","firstCompletion_dateTime":"2024-03-05T14:10:00Z"},{"num":2,"score":"0","stars":"0","matchTime":"2","firstCompletion_dateTime":"0"}],"fileLog":{"rateGame":{"status":"0","lastRequestDateTime":"2024-03-05T14:07:09Z","counter":"0"},"lastLoginDateTime":"2024-03-05T14:07:09Z","fileStatus":"","playerNameChanges":{"changedBefore":"false","details":[]}}}]=])
file(WRITE ${WORK}/record.json "${record}")

function(run expect_ok)
  execute_process(COMMAND ${TOOL} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expect_ok AND NOT rc EQUAL 0)
    message(FATAL_ERROR "zorvik-save ${ARGN} failed (${rc}): ${err}")
  elseif(NOT expect_ok AND rc EQUAL 0)
    message(FATAL_ERROR "zorvik-save ${ARGN} should have failed")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

run(TRUE write ${WORK}/record.json ${WORK}/playerFile.dat)
run(TRUE check ${WORK}/playerFile.dat)
run(TRUE dump ${WORK}/playerFile.dat)
if(NOT out STREQUAL "${record}\n")
  message(FATAL_ERROR "dump gave a different text:\n${out}")
endif()

file(WRITE ${WORK}/damaged.dat "not a save file")
run(FALSE check ${WORK}/damaged.dat)
if(NOT err MATCHES "does not load: ")
  message(FATAL_ERROR "check gave no reason: ${err}")
endif()
run(FALSE check ${WORK}/missing.dat)
run(FALSE write ${WORK}/damaged.dat ${WORK}/out.dat)
message(STATUS "zorvik-save end to end: ok")
