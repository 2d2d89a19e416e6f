# Fails when a folder of src/ includes a header of a folder on its own floor or above it, so
# the folders stay a stack: each one builds on those below and knows nothing of those above.
# Run as a test: cmake -DSRC_DIR=<repo>/src -P folder_floors.cmake
#
# The floors, lowest first. Folders on one floor are siblings: neither may include the other.
set(FLOORS
  "base"
  "books"          # the store: schema, settings, transaction writer, and the ledger
  "vault"          # the lock, the sealed file, saving, backups and restores
  "owed"
  "shop;momo;plan"
  "advisor;sync"
  "app"            # the composition root: state, command frame, command table
  "shell")         # the platform layer and main()

set(floor 0)
foreach(names IN LISTS FLOORS)
  foreach(name IN LISTS names)
    set(FLOOR_OF_${name} ${floor})
  endforeach()
  math(EXPR floor "${floor} + 1")
endforeach()

if(NOT SRC_DIR)
  message(FATAL_ERROR "folder_floors: pass -DSRC_DIR=<the source folder>")
endif()
file(GLOB_RECURSE sources RELATIVE ${SRC_DIR} ${SRC_DIR}/*.cpp ${SRC_DIR}/*.hpp)
set(faults "")
foreach(source IN LISTS sources)
  string(REGEX MATCH "^[a-z_]+" folder "${source}")
  if(NOT DEFINED FLOOR_OF_${folder})
    string(APPEND faults "\n  src/${folder}/ is on no floor: add it to FLOORS")
    continue()
  endif()
  file(STRINGS ${SRC_DIR}/${source} includes REGEX "^#include \"[a-z_]+/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"([a-z_]+)/.*" "\\1" target "${line}")
    if(target STREQUAL folder)
      continue()
    endif()
    if(NOT DEFINED FLOOR_OF_${target} OR NOT FLOOR_OF_${target} LESS FLOOR_OF_${folder})
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
      string(APPEND faults "\n  src/${source} includes ${header}: ${folder} may use only the floors below it")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "A folder reaches up or sideways:${faults}")
endif()
list(LENGTH sources count)
message(STATUS "folder_floors: ${count} files, every include points down")
