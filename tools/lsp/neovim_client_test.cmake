# Runs neovim_client_test.lua in a headless Neovim against tablewright-lsp and
# checks what the editor's client read back.
# -DNVIM=<nvim> -DSERVER=<tablewright-lsp> -DSCRIPT=<lua file> -DWORK=<scratch folder>
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/shop.sch"
  "START_TABLE(k_ESchemaCatalogMain,Shop,TABLE_PROP_NORMAL)\n"
  "\tINT_FIELD(ShopID,ShopID,uint32)\n"
  "\tTABLE_PROPERTY(a/b,c)\n"
  "\tPRIMARY_KEY_CLUSTERED(90,ShopID)\n"
  "END_TABLE\n")
set(ENV{TW_SERVER} "${SERVER}")
set(ENV{TW_SCHEMA} "${WORK}/shop.sch")
set(ENV{TW_RESULT} "${WORK}/result.txt")
set(ENV{XDG_CONFIG_HOME} "${WORK}/config")
set(ENV{XDG_DATA_HOME} "${WORK}/data")
set(ENV{XDG_STATE_HOME} "${WORK}/state")
execute_process(COMMAND "${NVIM}" --headless -n -i NONE -u NONE -c "luafile ${SCRIPT}"
                TIMEOUT 50 RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT EXISTS "${WORK}/result.txt")
  message(FATAL_ERROR "Neovim wrote no result (status ${status}): ${out} ${err}")
endif()
file(READ "${WORK}/result.txt" result)
message(STATUS "${result}")
foreach(expected
    "diagnostic 3:17 TWT001 a single '/' drops everything up to the next '/'"
    "hover ``` INT_FIELD(field, column, type) ``` Adds an integer column")
  string(FIND "${result}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "expected \"${expected}\" in:\n${result}")
  endif()
endforeach()
