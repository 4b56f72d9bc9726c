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
string(FIND "${output}" "\n${script}" position)
if(script STREQUAL "" OR position EQUAL -1)
  message(FATAL_ERROR "the build did not print the script as it is:\n${output}")
endif()
# The schema's first table opens the first table statement, its last table the
# last statement, which ends the script.
string(FIND "${script}" "CREATE TABLE " first_table)
string(FIND "${script}" "CREATE TABLE " last_table REVERSE)
if(first_table EQUAL -1)
  message(FATAL_ERROR "the script creates no table:\n${script}")
endif()
string(SUBSTRING "${script}" ${first_table} -1 from_first)
string(SUBSTRING "${script}" ${last_table} -1 from_last)
if(NOT from_first MATCHES "^CREATE TABLE \\[dbo\\]\\.\\[Account\\]\n"
   OR NOT from_last MATCHES "^CREATE TABLE \\[dbo\\]\\.\\[StatsLogins\\]\n[^;]*\\);\nGO\n+$")
  message(FATAL_ERROR "the script lacks its first or last statement:\n${script}")
endif()
