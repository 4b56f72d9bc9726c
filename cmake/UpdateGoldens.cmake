# Writes the expected results of every golden case (tests/golden/<case>/expected.*)
# from a run of the current compiler, the way the golden test runs it: the case's
# files copied to a fresh folder, then "tablewright schema.sch out.cpp out.h".
# The expectations are stored with LF line ends whatever the host writes, and the
# banner's time line is masked. Run through the build target update_goldens:
#
#   cmake -DCOMPILER=<tablewright> -DGOLDEN_DIR=<tests/golden> -DWORK_DIR=<scratch folder>
#         [-DEMULATOR=<runner>] [-DWINDOWS_COMPILER=ON] -P UpdateGoldens.cmake
#
# Messages that show paths differ between Windows and POSIX builds of the
# compiler; a case where they differ keeps the POSIX text in
# expected.posix.messages, which a POSIX build writes instead of expected.messages.
cmake_minimum_required(VERSION 3.25)

foreach(variable IN ITEMS COMPILER GOLDEN_DIR WORK_DIR)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "UpdateGoldens.cmake needs -D${variable}=...")
  endif()
endforeach()

# The text as the expectations store it: LF line ends, the banner's time masked.
function(tw_stored_text text out_var)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REGEX REPLACE "(^|\n)//\t\ton [^\n]*" "\\1//\t\ton <time>" text "${text}")
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

# An output of the run, or nothing when the run left none.
function(tw_read_output path out_var)
  set(text "")
  if(EXISTS "${path}")
    file(READ "${path}" text)
    tw_stored_text("${text}" text)
  endif()
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

file(GLOB case_dirs LIST_DIRECTORIES true "${GOLDEN_DIR}/*")
list(SORT case_dirs)
set(case_count 0)
foreach(case_dir IN LISTS case_dirs)
  if(NOT IS_DIRECTORY "${case_dir}")
    continue()
  endif()
  get_filename_component(case_name "${case_dir}" NAME)
  set(run_dir "${WORK_DIR}/${case_name}")
  file(REMOVE_RECURSE "${run_dir}")
  file(MAKE_DIRECTORY "${run_dir}")

  file(GLOB_RECURSE inputs RELATIVE "${case_dir}" "${case_dir}/*")
  foreach(input IN LISTS inputs)
    get_filename_component(input_name "${input}" NAME)
    if(NOT input_name MATCHES "^expected\\." AND NOT input_name STREQUAL "about.txt")
      configure_file("${case_dir}/${input}" "${run_dir}/${input}" COPYONLY)
    endif()
  endforeach()

  execute_process(COMMAND ${EMULATOR} "${COMPILER}" schema.sch out.cpp out.h
                  WORKING_DIRECTORY "${run_dir}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE stdout ERROR_VARIABLE messages)
  if(NOT status MATCHES "^[0-9]+$")
    message(FATAL_ERROR "${case_name}: the compiler did not run: ${status}")
  endif()
  tw_stored_text("${stdout}" stdout)
  tw_stored_text("${messages}" messages)
  tw_read_output("${run_dir}/out.h" header)
  tw_read_output("${run_dir}/out.cpp" source)

  file(WRITE "${case_dir}/expected.h" "${header}")
  file(WRITE "${case_dir}/expected.cpp" "${source}")
  set(messages_file "${case_dir}/expected.messages")
  if(NOT WINDOWS_COMPILER AND EXISTS "${case_dir}/expected.posix.messages")
    set(messages_file "${case_dir}/expected.posix.messages")
  endif()
  file(WRITE "${messages_file}" "${messages}")
  file(WRITE "${case_dir}/expected.stdout" "${stdout}")
  file(WRITE "${case_dir}/expected.status" "${status}\n")
  file(REMOVE_RECURSE "${run_dir}")
  math(EXPR case_count "${case_count} + 1")
endforeach()
message(STATUS "Golden expectations written for ${case_count} cases; review them with git diff")
