# Builds the target that shows the example's T-SQL script, as the demo workflow
# does, and checks that the build prints the script plainly: the whole file, from
# its first statement to its last, with nothing in front of its lines.
# cmake -DBUILD_DIR=<dir> -DSCRIPT=<file.sql> -P check_script.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${CMAKE_COMMAND} --build "${BUILD_DIR}" --target game_schema_script
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the build failed:\n${output}")
endif()
file(READ "${SCRIPT}" script)
string(FIND "${output}" "${script}" position)
if(position EQUAL -1)
  message(FATAL_ERROR "the build did not print the script as it is:\n${output}")
endif()
if(NOT script MATCHES "^USE \\[Main\\];\nGO\n\nCREATE TABLE \\[dbo\\]\\.\\[Account\\]\n"
   OR NOT script MATCHES "CREATE TABLE \\[dbo\\]\\.\\[StatsLogins\\]\n[^;]*\\);\nGO\n+$")
  message(FATAL_ERROR "the script lacks its first or last statement:\n${script}")
endif()
