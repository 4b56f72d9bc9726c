# Configures the subproject, builds its program and runs it; the program must print the schema.
# The environment of a CI run turns warnings into errors only in Tablewright's own
# top-level build, never in the project that takes it in.
# cmake -DSOURCE=<tests/cmake> -DTABLEWRIGHT_SOURCE_DIR=<repo> -DWORK=<dir> -P subproject.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env CI=true
                        ${CMAKE_COMMAND} -S "${SOURCE}/subproject" -B "${WORK}" -G Ninja
                        "-DTABLEWRIGHT_SOURCE_DIR=${TABLEWRIGHT_SOURCE_DIR}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "configure failed:\n${output}")
endif()
file(STRINGS "${WORK}/CMakeCache.txt" werror REGEX "^TABLEWRIGHT_WARNINGS_AS_ERRORS:")
if(NOT werror STREQUAL "TABLEWRIGHT_WARNINGS_AS_ERRORS:BOOL=OFF")
  message(FATAL_ERROR "warnings as errors reached the including project: ${werror}")
endif()
# The program and what it needs of Tablewright (the compiler and the run-time
# library), as a project that uses it builds them; the other tools are the same
# sources as in the main build.
execute_process(COMMAND ${CMAKE_COMMAND} --build "${WORK}" --target app
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "build failed:\n${output}")
endif()
execute_process(COMMAND "${WORK}/app" RESULT_VARIABLE result OUTPUT_VARIABLE script)
if(NOT result EQUAL 0 OR NOT script MATCHES "CREATE TABLE \\[dbo\\]\\.\\[Customer\\]")
  message(FATAL_ERROR "the program did not print the schema:\n${script}")
endif()
