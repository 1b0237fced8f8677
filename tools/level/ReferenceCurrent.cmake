# Fails while docs/level-components.md differs from what `zorvik-level components` writes.
execute_process(COMMAND ${TOOL} components OUTPUT_FILE ${OUT} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "zorvik-level components failed:\n${err}")
endif()
file(READ ${OUT} generated)
file(READ ${DOC} committed)
if(NOT generated STREQUAL committed)
  message(FATAL_ERROR "docs/level-components.md is out of date with the components' fields. Regenerate it:\n"
                      "  ${TOOL} components > docs/level-components.md\n"
                      "(the current output is in ${OUT})")
endif()
message(STATUS "docs/level-components.md is current")
