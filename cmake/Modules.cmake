# zorvik_library(TARGET DIRS dir... DEPS ...): one static library over the .cpp files of one or
# more folders. A folder that exists but holds no sources yet gives an interface library, so
# dependants still link; a listed folder that does not exist stops the configuration (a
# misspelt or moved folder would otherwise build as nothing).
function(zorvik_library target)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir ${ARG_DIRS})
    if(NOT IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${dir})
      message(FATAL_ERROR "${target}: the folder ${dir} does not exist")
    endif()
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# zorvik_engine_module(NAME DEPS ...): zk_NAME from src/engine/NAME.
function(zorvik_engine_module name)
  zorvik_library(zk_${name} DIRS src/engine/${name} ${ARGN})
endfunction()

# zorvik_game_module(NAME DIR DEPS ...): zg_NAME from one game folder.
function(zorvik_game_module name dir)
  zorvik_library(zg_${name} DIRS ${dir} ${ARGN})
endfunction()


# zorvik_test(NAME SOURCES_DIR DEPS ...): one GoogleTest binary per test folder.
function(zorvik_test name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "ZORVIK_SOURCE_DIR=${CMAKE_SOURCE_DIR};ZORVIK_BUILD_DIR=${CMAKE_BINARY_DIR}")
endfunction()
