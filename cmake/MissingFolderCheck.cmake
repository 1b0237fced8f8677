# Run with `cmake -P` from the source folder: a library over a folder that does not exist
# must stop with the folder's name, not build as an empty library.
include(${CMAKE_CURRENT_LIST_DIR}/Modules.cmake)
zorvik_library(zk_nowhere DIRS src/engine/nowhere)
