# Holds the library's sources to their rooms: a source includes headers of its own
# room and of the rooms below it, never of a room above.
# cmake -DSOURCE=<runtime/src> -P check_rooms.cmake
cmake_minimum_required(VERSION 3.25)

# The rooms from the bottom up.
set(rooms model sql snapshot upgrade)

set(problems "")
file(GLOB_RECURSE sources RELATIVE "${SOURCE}" "${SOURCE}/*.h" "${SOURCE}/*.cpp")
foreach(source IN LISTS sources)
  string(REGEX REPLACE "/.*" "" room "${source}")
  list(FIND rooms "${room}" rank)
  if(rank LESS 0)
    string(APPEND problems "  ${source}: not in a room\n")
    continue()
  endif()
  file(STRINGS "${SOURCE}/${source}" includes REGEX "^#include \"[a-z_]+/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"([a-z_]+)/.*" "\\1" included "${line}")
    list(FIND rooms "${included}" included_rank)
    if(included_rank GREATER rank)
      string(APPEND problems "  ${source}: ${line} (a room above)\n")
    endif()
  endforeach()
endforeach()
if(problems)
  message(FATAL_ERROR "Includes against the order of the rooms:\n${problems}")
endif()
