# The release workflow on the demo: the demo prints its CREATE script and writes
# its snapshot; a changed copy of the snapshot stands for the next release; the
# upgrade between them is refused until its narrowing is allowed, and the script
# then takes the demo's database to the next release (checked in the test
# interpreter). Arguments: DEMO, TOOL, REPLAY, EMULATOR (may be empty), WORK.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${EMULATOR} ${DEMO} ${WORK} RESULT_VARIABLE status
                OUTPUT_FILE ${WORK}/game_schema.sql)
if(NOT status EQUAL 0 OR NOT EXISTS ${WORK}/game_schema.snapshot.json)
  message(FATAL_ERROR "the demo wrote no snapshot beside its script")
endif()

# The next release: a longer account name, a shorter display name, a new column.
file(READ ${WORK}/game_schema.snapshot.json snapshot)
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

upgrade(2 game_schema.snapshot.json upgrade.sql)
if(NOT upgrade_errors MATCHES "--allow narrow:Character.DisplayName" OR EXISTS ${WORK}/upgrade.sql)
  message(FATAL_ERROR "the narrowing was not refused as it should be:\n${upgrade_errors}")
endif()
upgrade(2 game_schema.snapshot.json upgrade.plan.txt --plan)
upgrade(0 game_schema.snapshot.json upgrade.sql --allow narrow:Character.DisplayName)
upgrade(0 empty.snapshot.json next.sql)

execute_process(COMMAND ${EMULATOR} ${REPLAY} ${WORK}/game_schema.sql ${WORK}/upgrade.sql
                        ${WORK}/next.sql
                RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the upgrade does not take the demo's database to the next release:\n${errors}")
endif()
