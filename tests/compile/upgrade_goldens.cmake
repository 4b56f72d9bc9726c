# Writes each golden case's snapshot and CREATE script with the case's program, then
# checks the upgrades between them with the upgrade_goldens program (see there), in
# one process: under an emulator every process start is slow. Arguments: CASES (the
# case programs), CHECK (the upgrade_goldens program), EMULATOR (may be empty) and
# WORK (a folder).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/empty.snapshot.json "[\n{\"snapshot\":1,\"ftsEnabled\":false}\n]\n")
file(WRITE ${WORK}/empty.create.sql "")

set(cases "")
foreach(case_program IN LISTS CASES)
  get_filename_component(case ${case_program} NAME_WE)
  execute_process(COMMAND ${EMULATOR} ${case_program} --snapshot ${WORK}/${case}.snapshot.json
                  RESULT_VARIABLE status OUTPUT_FILE ${WORK}/${case}.sql ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${case}: ${errors}")
  endif()
  list(APPEND cases ${case})
endforeach()

execute_process(COMMAND ${EMULATOR} ${CHECK} ${WORK} ${cases}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
message(STATUS "${output}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${errors}")
endif()
