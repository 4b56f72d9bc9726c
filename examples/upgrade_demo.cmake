# The release workflow on the demo, as the README gives it. The build wrote the
# demo's CREATE script and snapshot (SCRIPT, SNAPSHOT), which must be what the
# demo's code renders; a changed copy of the snapshot stands for the next release.
# Every command of the README's release workflow then runs as written, in a
# folder laid out like the source folder with its build, except two stand-ins: the
# build of the next release puts the changed snapshot in place, and sqlcmd is the
# test interpreter, which must take release N's database to the next release.
# The upgrade is also refused until its narrowing is allowed.
# Arguments: README, SCRIPT, SNAPSHOT, RENAMES, DEMO, TOOL, REPLAY, EMULATOR (may be
# empty), WORK.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/demo ${WORK}/build/bin ${WORK}/build/examples ${WORK}/examples/schema)

# The build's outputs follow the code the build compiled.
execute_process(COMMAND ${EMULATOR} ${DEMO} ${WORK}/demo RESULT_VARIABLE status
                OUTPUT_FILE ${WORK}/demo/game_schema.sql)
if(NOT status EQUAL 0 OR NOT EXISTS ${WORK}/demo/game_schema.snapshot.json)
  message(FATAL_ERROR "the demo wrote no snapshot beside its script")
endif()
foreach(kind IN ITEMS SCRIPT SNAPSHOT)
  get_filename_component(name ${${kind}} NAME)
  file(READ ${${kind}} built)
  file(READ ${WORK}/demo/${name} rendered)
  string(REPLACE "\r\n" "\n" rendered "${rendered}")
  if(NOT built STREQUAL rendered)
    message(FATAL_ERROR "the build's ${name} is not what the schema's code renders")
  endif()
endforeach()
file(COPY ${SCRIPT} ${SNAPSHOT} DESTINATION ${WORK}/build/examples)
file(COPY ${RENAMES} DESTINATION ${WORK}/examples/schema)

# The next release: a longer account name, a shorter display name, a new column.
file(READ ${SNAPSHOT} snapshot)
set(next "${snapshot}")
foreach(change
    "\"name\":\"Name\",\"type\":\"VARCHAR(64)\"|\"name\":\"Name\",\"type\":\"VARCHAR(128)\""
    "\"name\":\"DisplayName\",\"type\":\"NVARCHAR(32)\"|\"name\":\"DisplayName\",\"type\":\"NVARCHAR(16)\""
    "\"name\":\"Level\",\"type\":\"SMALLINT\",\"null\":false,\"identity\":false,\"member\":\"k_ETypeINT16\"},|\"name\":\"Level\",\"type\":\"SMALLINT\",\"null\":false,\"identity\":false,\"member\":\"k_ETypeINT16\"},\n{\"kind\":\"column\",\"table\":\"Character\",\"name\":\"Title\",\"type\":\"NVARCHAR(40)\",\"null\":false,\"identity\":false,\"member\":\"k_ETypeNVarChar\"},")
  string(REPLACE "|" ";" parts "${change}")
  list(GET parts 0 old)
  list(GET parts 1 new)
  string(FIND "${next}" "${old}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the demo's schema changed; update this test (${old})")
  endif()
  string(REPLACE "${old}" "${new}" next "${next}")
endforeach()
file(WRITE ${WORK}/next.snapshot.json "${next}")
file(WRITE ${WORK}/empty.snapshot.json "[\n{\"snapshot\":1,\"ftsEnabled\":false}\n]\n")

function(upgrade expected_status from out)
  execute_process(COMMAND ${EMULATOR} ${TOOL} ${WORK}/${from} ${WORK}/next.snapshot.json
                          ${WORK}/${out} ${ARGN}
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL expected_status)
    message(FATAL_ERROR "upgrade ${ARGN}: status ${status}, expected ${expected_status}\n${errors}")
  endif()
  set(upgrade_errors "${errors}" PARENT_SCOPE)
endfunction()

upgrade(2 build/examples/game_schema.snapshot.json refused.sql)
if(NOT upgrade_errors MATCHES "--allow narrow:Character.DisplayName" OR EXISTS ${WORK}/refused.sql)
  message(FATAL_ERROR "the narrowing was not refused as it should be:\n${upgrade_errors}")
endif()
# The next release's CREATE script, for the interpreter's comparison.
upgrade(0 empty.snapshot.json next.sql)

find_program(SHELL_PROGRAM sh)
if(NOT SHELL_PROGRAM)
  message(STATUS "no POSIX shell: the README's commands are not run")
  return()
endif()
# build/bin/tablewright-upgrade, as the README calls it.
string(JOIN " " emulator ${EMULATOR})
file(WRITE ${WORK}/build/bin/tablewright-upgrade "#!/bin/sh\nexec ${emulator} \"${TOOL}\" \"$@\"\n")
file(CHMOD ${WORK}/build/bin/tablewright-upgrade PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

# The README's block after its release-workflow mark, one command a line.
file(READ ${README} readme)
string(FIND "${readme}" "<!-- release-workflow -->\n```sh\n" start)
if(start EQUAL -1)
  message(FATAL_ERROR "the README has no release workflow block")
endif()
string(SUBSTRING "${readme}" ${start} -1 block)
string(REGEX REPLACE "^<!-- release-workflow -->\n```sh\n" "" block "${block}")
string(FIND "${block}" "\n```" end)
string(SUBSTRING "${block}" 0 ${end} block)
string(REPLACE "\\\n" "" block "${block}")
string(REPLACE ";" "\\;" block "${block}")
string(REPLACE "\n" ";" commands "${block}")
set(ran "")
foreach(command IN LISTS commands)
  if(command MATCHES "^[ \t]*(#|$)")
    continue()
  endif()
  string(REGEX MATCH "^[^ ]+" program "${command}")
  list(APPEND ran "${program}")
  if(command MATCHES "^cmake --build ")
    file(COPY_FILE ${WORK}/next.snapshot.json ${WORK}/build/examples/game_schema.snapshot.json)
  elseif(program STREQUAL "sqlcmd")
    execute_process(COMMAND ${EMULATOR} ${REPLAY} ${WORK}/release-N/game_schema.sql
                            ${WORK}/upgrade.sql ${WORK}/next.sql
                    RESULT_VARIABLE status ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "the upgrade does not take the demo's database to the next "
                          "release:\n${errors}")
    endif()
  else()
    execute_process(COMMAND ${SHELL_PROGRAM} -c "${command}" WORKING_DIRECTORY ${WORK}
                    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    # A plan that lists refused steps is written and exits with 2.
    if(NOT status EQUAL 0 AND NOT (status EQUAL 2 AND command MATCHES " --plan"
                                   AND EXISTS ${WORK}/upgrade.plan.txt))
      message(FATAL_ERROR "the README's command fails (status ${status}):\n${command}\n"
                          "${output}${errors}")
    endif()
  endif()
endforeach()
if(NOT ran STREQUAL "mkdir;cp;cmake;build/bin/tablewright-upgrade;build/bin/tablewright-upgrade;sqlcmd")
  message(FATAL_ERROR "the README's release workflow has other commands than this test "
                      "knows (${ran}); update the test")
endif()
