# Builds the content twice into two folders: the outputs must be byte for byte the same,
# the catalogue must record each bundle's real size and SHA-256, and a level file that is
# not JSON must stop the build.
set(common --levels ${SOURCE}/levels --templates ${SOURCE}/levels/templates
           --catalogue ${SOURCE}/assets/assetBundles.json --base-url http://127.0.0.1/content/)
file(REMOVE_RECURSE ${WORK})
foreach(run a b)
  execute_process(COMMAND ${TOOL} build ${common} --out ${WORK}/${run} RESULT_VARIABLE rc OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the content build ${run} failed")
  endif()
endforeach()

file(GLOB outputs RELATIVE ${WORK}/a ${WORK}/a/*)
foreach(name ${outputs})
  file(SHA256 ${WORK}/a/${name} ha)
  file(SHA256 ${WORK}/b/${name} hb)
  if(NOT ha STREQUAL hb)
    message(FATAL_ERROR "${name} differs between two builds of the same content")
  endif()
endforeach()

file(READ ${WORK}/a/assetBundles.json catalogue)
foreach(list startAssets otherAssets)
  string(JSON count LENGTH "${catalogue}" ${list})
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON name GET "${catalogue}" ${list} ${i} fileName)
    string(JSON size GET "${catalogue}" ${list} ${i} size)
    string(JSON digest GET "${catalogue}" ${list} ${i} sha256)
    file(SIZE ${WORK}/a/${name} realSize)
    file(SHA256 ${WORK}/a/${name} realDigest)
    if(NOT size EQUAL realSize OR NOT digest STREQUAL realDigest)
      message(FATAL_ERROR "the catalogue entry of ${name} does not match the file")
    endif()
  endforeach()
endforeach()

file(COPY ${SOURCE}/levels/ DESTINATION ${WORK}/broken-levels)
file(WRITE ${WORK}/broken-levels/Level_2.json "{ not json")
execute_process(COMMAND ${TOOL} build --levels ${WORK}/broken-levels --templates ${SOURCE}/levels/templates
                        --catalogue ${SOURCE}/assets/assetBundles.json --out ${WORK}/broken
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(rc EQUAL 0 OR NOT err MATCHES "Level_2.json: not a JSON object")
  message(FATAL_ERROR "a broken level must stop the build with its name; got ${rc}: ${err}")
endif()
