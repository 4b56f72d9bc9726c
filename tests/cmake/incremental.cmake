# Builds the consumer project against an installed package with one generator and
# checks the incremental behaviour of the generation step:
#   - a second build right after a successful one recompiles nothing;
#   - touching an included schema regenerates and recompiles the dependent code;
#   - a schema error fails the build with the located message and leaves no
#     outputs, and the next build runs the step again;
#   - a newer compiler regenerates;
#   - the CREATE script and the snapshot follow the schema: a table added to an
#     included schema is in both after the next build.
#
# cmake -DGENERATOR=<gen> -DPREFIX=<install tree> -DSOURCE=<consumer> -DWORK=<dir>
#       -P incremental.cmake
cmake_minimum_required(VERSION 3.25)

function(fail)
  message(FATAL_ERROR "[${GENERATOR}] ${ARGN}")
endfunction()

function(run_build result_var output_var)
  execute_process(COMMAND ${CMAKE_COMMAND} --build "${WORK}/build"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(${result_var} "${result}" PARENT_SCOPE)
  set(${output_var} "${output}" PARENT_SCOPE)
endfunction()

function(build_ok what)
  run_build(result output)
  if(NOT result EQUAL 0)
    fail("${what}: the build failed:\n${output}")
  endif()
endfunction()

# Modification time in seconds, or "missing".
function(mtime path out_var)
  if(EXISTS "${path}")
    file(TIMESTAMP "${path}" stamp "%s")
  else()
    set(stamp "missing")
  endif()
  set(${out_var} "${stamp}" PARENT_SCOPE)
endfunction()

# The times this script reads (file(TIMESTAMP)) are whole seconds: wait into the
# next second, so that a file written after the wait shows as newer.
function(next_second)
  execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1.1)
endfunction()

file(REMOVE_RECURSE "${WORK}")
file(COPY "${SOURCE}/" DESTINATION "${WORK}/src")
set(header "${WORK}/build/shop.h")
set(generated_source "${WORK}/build/shop.cpp")
set(included "${WORK}/src/schema/orders.sch")
set(script_file "${WORK}/build/shop.sql")
set(snapshot_file "${WORK}/build/shop.snapshot.json")
next_second()

execute_process(COMMAND ${CMAKE_COMMAND} -S "${WORK}/src" -B "${WORK}/build" -G "${GENERATOR}"
                        "-DCMAKE_PREFIX_PATH=${PREFIX}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  fail("configure failed:\n${output}")
endif()

build_ok("first build")
execute_process(COMMAND "${WORK}/build/app" RESULT_VARIABLE result OUTPUT_VARIABLE script)
if(NOT result EQUAL 0 OR NOT script MATCHES "CREATE TABLE \\[dbo\\]\\.\\[Orders\\]")
  fail("the program did not print the schema:\n${script}")
endif()
file(GLOB_RECURSE objects "${WORK}/build/CMakeFiles/app.dir/*shop.cpp.o")
list(GET objects 0 object)

# A second build: the step runs, finds its outputs up to date and keeps them.
next_second()
mtime("${header}" header_before)
mtime("${object}" object_before)
build_ok("second build")
mtime("${header}" header_after)
mtime("${object}" object_after)
if(NOT header_before STREQUAL header_after OR NOT object_before STREQUAL object_after)
  fail("a build right after a successful one regenerated or recompiled")
endif()

# Touching an included schema regenerates and recompiles.
next_second()
file(TOUCH "${included}")
build_ok("build after touching an included schema")
mtime("${header}" header_after)
mtime("${object}" object_after)
if(header_after STREQUAL header_before OR object_after STREQUAL object_before)
  fail("touching an included schema did not regenerate and recompile")
endif()

# A schema error fails the build with the located message and leaves no outputs.
file(READ "${included}" good_schema)
file(WRITE "${included}" "${good_schema}NOT_A_DIRECTIVE\n")
run_build(result output)
if(result EQUAL 0)
  fail("a schema error did not fail the build")
endif()
if(NOT output MATCHES "orders\\.sch\\(6\\): error TW0007: unknown action \"NOT_A_DIRECTIVE\"")
  fail("the located message is missing:\n${output}")
endif()
if(EXISTS "${header}" OR EXISTS "${generated_source}")
  fail("a failed compile left its outputs")
endif()
# The next build runs the step again.
file(WRITE "${included}" "${good_schema}")
build_ok("build after mending the schema")
if(NOT EXISTS "${header}")
  fail("the build after the mended schema did not generate")
endif()

# The script and the snapshot are build outputs that follow the schema.
if(NOT EXISTS "${script_file}" OR NOT EXISTS "${snapshot_file}")
  fail("the build wrote no CREATE script or no snapshot")
endif()
next_second()
file(WRITE "${included}" "${good_schema}START_TABLE(k_ESchemaCatalogMain,Returns,TABLE_PROP_NORMAL)
INT_FIELD(ReturnID,ReturnID,uint64)
PRIMARY_KEY_CLUSTERED(100,ReturnID)
END_TABLE
")
build_ok("build after adding a table")
file(READ "${script_file}" script_text)
file(READ "${snapshot_file}" snapshot_text)
if(NOT script_text MATCHES "CREATE TABLE \\[dbo\\]\\.\\[Returns\\]"
   OR NOT snapshot_text MATCHES "\"kind\":\"table\",\"catalog\":\"Main\",\"name\":\"Returns\"")
  fail("the script or the snapshot does not follow the schema:\n${script_text}\n${snapshot_text}")
endif()
next_second()
file(WRITE "${included}" "${good_schema}")
build_ok("build after removing the table again")
file(READ "${snapshot_file}" snapshot_text)
if(snapshot_text MATCHES "Returns")
  fail("the snapshot keeps a table that the schema no longer has")
endif()

# A newer compiler regenerates everything.
next_second()
mtime("${header}" header_before)
file(GLOB compiler "${PREFIX}/bin/tablewright*")
file(TOUCH ${compiler})
build_ok("build after a newer compiler")
mtime("${header}" header_after)
if(header_after STREQUAL header_before)
  fail("a newer compiler did not regenerate")
endif()

message(STATUS "[${GENERATOR}] incremental behaviour as expected")
