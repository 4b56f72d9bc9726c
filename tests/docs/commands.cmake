# The command lines the documents show with what they print, run as shown: the
# compiler's usage text, a span printed by tickspan and the line of hollowrun
# started under another name.
# cmake -DSOURCE=<source tree> -DCOMPILER=<tablewright> -DTICKSPAN=<tickspan>
#       -DHOLLOWRUN=<hollowrun> -DWORK=<dir> -P commands.cmake
cmake_minimum_required(VERSION 3.25)

set(problems "")
function(problem)
  string(CONCAT text ${ARGN})
  set(problems "${problems}  ${text}\n" PARENT_SCOPE)
endfunction()

# The compiler without arguments: the usage text the reference quotes, in the list
# item "Any other number of arguments prints the usage text ...".
file(READ "${SOURCE}/docs/schema-language.md" reference)
string(REGEX MATCH "prints the usage text on standard error and exits\n  with status ([0-9]+):\n\n  ```\n(.*)"
       usage_item "${reference}")
set(usage_status "${CMAKE_MATCH_1}")
string(FIND "${CMAKE_MATCH_2}" "  ```\n" end)
string(SUBSTRING "${CMAKE_MATCH_2}" 0 ${end} usage)
string(REGEX REPLACE "(^|\n)  " "\\1" usage "${usage}")
execute_process(COMMAND "${COMPILER}" RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
# The text ends with an empty line, which a code block does not show.
string(REGEX REPLACE "\n+$" "\n" err "${err}")
if(usage_item STREQUAL "" OR NOT result STREQUAL usage_status OR NOT err STREQUAL usage
   OR NOT out STREQUAL "")
  problem("docs/schema-language.md: the usage text is\n${usage}with status ${usage_status}, "
          "but the compiler printed\n${err}with status ${result}")
endif()

# "A span of 3726 seconds is printed `...`".
file(READ "${SOURCE}/README.md" readme)
string(REGEX MATCH "A span of ([0-9]+) seconds is printed `([^`]*)`" span "${readme}")
set(seconds "${CMAKE_MATCH_1}")
set(printed "${CMAKE_MATCH_2}")
execute_process(COMMAND "${TICKSPAN}" -dif2 0 "${seconds}" OUTPUT_VARIABLE out)
if(span STREQUAL "" OR NOT out STREQUAL "${printed}\n")
  problem("README.md: a span of ${seconds} seconds is printed `${printed}`, but tickspan "
          "printed ${out}")
endif()

# "Prints `Just pretending to run '<name>'` with the name it was started as".
string(REGEX MATCH "Prints `([^`]*)<name>([^`]*)` with the name it was started as" line
       "${readme}")
set(before_name "${CMAKE_MATCH_1}")
set(after_name "${CMAKE_MATCH_2}")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
get_filename_component(suffix "${HOLLOWRUN}" LAST_EXT)
file(COPY_FILE "${HOLLOWRUN}" "${WORK}/deploy${suffix}")
execute_process(COMMAND ./deploy${suffix} --all WORKING_DIRECTORY "${WORK}"
                RESULT_VARIABLE result OUTPUT_VARIABLE out)
if(line STREQUAL "" OR NOT result EQUAL 0
   OR NOT out STREQUAL "${before_name}./deploy${suffix}${after_name}\n")
  problem("README.md: hollowrun started as ./deploy${suffix} prints "
          "`${before_name}./deploy${suffix}${after_name}`, but it printed ${out}")
endif()

if(NOT problems STREQUAL "")
  message(FATAL_ERROR "The documents and the programs disagree:\n${problems}")
endif()
