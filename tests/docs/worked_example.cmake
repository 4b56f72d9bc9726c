# Runs the worked example of the schema language reference as the document tells
# a reader to, and holds the document to what the runs give: the files of the
# example are taken from the document, the compiler is started as it shows, the
# messages and decision lines it quotes must be the ones printed, and every
# excerpt it shows of the generated files must stand in them as shown.
# cmake -DDOC=<schema-language.md> -DCOMPILER=<tablewright> -DWORK=<dir> -P worked_example.cmake
cmake_minimum_required(VERSION 3.25)

file(READ "${DOC}" doc)
# Separates code blocks in one string.
string(ASCII 12 ff)

function(fail)
  message(FATAL_ERROR "docs/schema-language.md, worked example: " ${ARGN})
endfunction()

# The text of the document from the heading `start` up to the heading `end` (or
# to its end when `end` is empty).
function(section start end out_var)
  string(FIND "${doc}" "\n${start}\n" begin)
  string(LENGTH "${doc}" finish)
  if(NOT end STREQUAL "")
    string(FIND "${doc}" "\n${end}\n" finish)
  endif()
  if(begin EQUAL -1 OR finish EQUAL -1 OR finish LESS begin)
    fail("no section \"${start}\" followed by \"${end}\"")
  endif()
  math(EXPR length "${finish} - ${begin}")
  string(SUBSTRING "${doc}" ${begin} ${length} text)
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

# The code blocks (fenced without a language) of a text, each ending in a newline,
# separated by a form feed.
function(code_blocks text out_var)
  set(blocks "")
  while(TRUE)
    string(FIND "${text}" "\n```\n" open)
    if(open EQUAL -1)
      break()
    endif()
    math(EXPR open "${open} + 5")
    string(SUBSTRING "${text}" ${open} -1 text)
    string(FIND "${text}" "```\n" close)
    if(close EQUAL -1)
      fail("a code block is not closed")
    endif()
    string(SUBSTRING "${text}" 0 ${close} block)
    string(APPEND blocks "${block}${ff}")
    math(EXPR close "${close} + 3")
    string(SUBSTRING "${text}" ${close} -1 text)
  endwhile()
  set(${out_var} "${blocks}" PARENT_SCOPE)
endfunction()

# The first code block that follows `marker` in the document.
function(block_after marker out_var)
  string(FIND "${doc}" "${marker}" at)
  if(at EQUAL -1)
    fail("no \"${marker}\"")
  endif()
  string(SUBSTRING "${doc}" ${at} -1 text)
  code_blocks("${text}" blocks)
  string(FIND "${blocks}" "${ff}" end)
  string(SUBSTRING "${blocks}" 0 ${end} block)
  set(${out_var} "${block}" PARENT_SCOPE)
endfunction()

# Every excerpt of the section must stand in the file; a line "..." (indented or
# not) stands for lines left out.
function(check_excerpts section_start section_end file)
  section("${section_start}" "${section_end}" text)
  code_blocks("${text}" blocks)
  file(READ "${WORK}/${file}" generated)
  string(REPLACE "\n\t...\n" "\n${ff}" blocks "${blocks}")
  string(REPLACE "\n...\n" "\n${ff}" blocks "${blocks}")
  while(NOT blocks STREQUAL "")
    string(FIND "${blocks}" "${ff}" end)
    string(SUBSTRING "${blocks}" 0 ${end} piece)
    math(EXPR end "${end} + 1")
    string(SUBSTRING "${blocks}" ${end} -1 blocks)
    string(FIND "${generated}" "${piece}" found)
    if(found EQUAL -1)
      fail("this excerpt of ${file} is not in the generated file:\n${piece}")
    endif()
  endwhile()
endfunction()

function(run_compiler out_var err_var)
  execute_process(COMMAND ./tablewright${CMAKE_EXECUTABLE_SUFFIX} shop.sch shop.cpp shop.h
                  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE result
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${out_var} "${out}" PARENT_SCOPE)
  set(${err_var} "${err}" PARENT_SCOPE)
  set(result "${result}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
foreach(schema_file shop.sch orders.sch)
  block_after("`${schema_file}`:\n" text)
  file(WRITE "${WORK}/${schema_file}" "${text}")
endforeach()
# "Run from the folder that holds both files": the command line as the document shows it.
block_after("Run from the folder that holds both files" command)
if(NOT command STREQUAL "./tablewright shop.sch shop.cpp shop.h\n")
  fail("the command line is not the one this check runs: ${command}")
endif()
file(COPY "${COMPILER}" DESTINATION "${WORK}")
get_filename_component(compiler_name "${COMPILER}" NAME)
file(RENAME "${WORK}/${compiler_name}" "${WORK}/tablewright${CMAKE_EXECUTABLE_SUFFIX}")

# The first run, with no outputs yet.
block_after("On the first run, with no outputs yet:" first_run)
run_compiler(out err)
if(NOT result EQUAL 0 OR NOT "${err}${out}" STREQUAL "${first_run}")
  fail("the first run printed (status ${result}):\n${err}${out}instead of\n${first_run}")
endif()
# A second run with nothing changed, right away.
run_compiler(out err)
set(up_to_date
    "Not generating new output files shop.cpp and shop.h because they were up to date\n")
string(FIND "${doc}" "`Not\ngenerating new output files shop.cpp and shop.h because they were up to date`"
       quoted)
if(quoted EQUAL -1)
  fail("the second run's line is no longer quoted as this check expects")
endif()
if(NOT result EQUAL 0 OR NOT "${err}${out}" STREQUAL "${up_to_date}")
  fail("the second run printed (status ${result}):\n${err}${out}")
endif()

check_excerpts("### 6.3 Excerpts of `shop.h`" "### 6.4 Excerpts of `shop.cpp`" shop.h)
check_excerpts("### 6.4 Excerpts of `shop.cpp`" "" shop.cpp)

# The error the document promises for a column called LineNo.
string(REGEX MATCH "the run would have stopped with\n?`([^`]*)`" promised "${doc}")
if(promised STREQUAL "")
  fail("the message for a column called LineNo is no longer quoted as this check expects")
endif()
string(REPLACE "\n" " " promised "${CMAKE_MATCH_1}")
file(READ "${WORK}/orders.sch" orders)
string(REPLACE "LineNumber" "LineNo" orders "${orders}")
file(WRITE "${WORK}/orders.sch" "${orders}")
run_compiler(out err)
if(NOT result EQUAL 1 OR NOT err STREQUAL "${promised}\n")
  fail("with a column called LineNo the run printed (status ${result}):\n${err}${out}"
       "instead of\n${promised}")
endif()
