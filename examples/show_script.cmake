# Runs the example program (with ARGS, if given), keeps the T-SQL script it
# prints in a file and shows the script as it is.
# cmake -DPROGRAM=<program> [-DARGS=<arguments>] -DSCRIPT=<file.sql> -P show_script.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND "${PROGRAM}" ${ARGS} OUTPUT_FILE "${SCRIPT}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} failed: ${result}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E cat "${SCRIPT}")
