# Runs the README's Neovim setup (init.lua code) in a headless Neovim, opens a
# schema with a trap, and checks through neovim_client_test.lua what the editor's
# client read back from tablewright-lsp. The block for Neovim 0.7 runs on every
# version; the block for 0.8 and newer where Neovim is 0.8 or newer.
# -DNVIM=<nvim> -DSERVER=<tablewright-lsp> -DSCRIPT=<lua file> -DREADME=<README.md>
# -DWORK=<scratch folder>
execute_process(COMMAND "${NVIM}" --version OUTPUT_VARIABLE version_text)
string(REGEX MATCH "NVIM v([0-9]+)\\.([0-9]+)" _ "${version_text}")
set(setups "Neovim 0.7")
set(parsed_only "")
if(CMAKE_MATCH_1 GREATER 0 OR CMAKE_MATCH_2 GREATER_EQUAL 8)
  list(APPEND setups "Neovim 0.8 and newer")
else()
  list(APPEND parsed_only "Neovim 0.8 and newer")
endif()

# The lua block of the README whose first line is "-- <marker>".
file(READ "${README}" readme)
file(MAKE_DIRECTORY "${WORK}")
function(readme_block marker out)
  string(FIND "${readme}" "```lua\n-- ${marker}\n" begin)
  if(begin EQUAL -1)
    message(FATAL_ERROR "no lua block for ${marker} in ${README}")
  endif()
  math(EXPR begin "${begin} + 7")
  string(SUBSTRING "${readme}" ${begin} -1 rest)
  string(FIND "${rest}" "```" end)
  string(SUBSTRING "${rest}" 0 ${end} block)
  set(${out} "${block}" PARENT_SCOPE)
endfunction()

# A block for a newer Neovim than this one is at least read as Lua.
foreach(setup IN LISTS parsed_only)
  readme_block("${setup}" init)
  file(WRITE "${WORK}/parse_only.lua" "${init}")
  execute_process(COMMAND "${NVIM}" --headless -n -i NONE -u NONE
                          -c "lua assert(loadfile('${WORK}/parse_only.lua'))" -c "qall!"
                  TIMEOUT 30 RESULT_VARIABLE status ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR NOT err STREQUAL "")
    message(FATAL_ERROR "${setup}: the README's code does not read as Lua: ${err}")
  endif()
  message(STATUS "${setup}: read as Lua (this Neovim is older, so it does not run)")
endforeach()

get_filename_component(server_dir "${SERVER}" DIRECTORY)
set(ENV{PATH} "${server_dir}:$ENV{PATH}")
foreach(setup IN LISTS setups)
  string(REPLACE " " "_" name "${setup}")
  set(work "${WORK}/${name}")
  file(REMOVE_RECURSE "${work}")
  file(MAKE_DIRECTORY "${work}")
  readme_block("${setup}" init)
  file(WRITE "${work}/init.lua" "${init}")
  file(WRITE "${work}/shop.sch"
    "START_TABLE(k_ESchemaCatalogMain,Shop,TABLE_PROP_NORMAL)\n"
    "\tINT_FIELD(ShopID,ShopID,uint32)\n"
    "\tTABLE_PROPERTY(a/b,c)\n"
    "\tPRIMARY_KEY_CLUSTERED(90,ShopID)\n"
    "END_TABLE\n")
  set(ENV{TW_RESULT} "${work}/result.txt")
  set(ENV{XDG_CONFIG_HOME} "${work}/config")
  set(ENV{XDG_DATA_HOME} "${work}/data")
  set(ENV{XDG_STATE_HOME} "${work}/state")
  execute_process(COMMAND "${NVIM}" --headless -n -i NONE -u "${work}/init.lua" "${work}/shop.sch"
                          -c "luafile ${SCRIPT}"
                  WORKING_DIRECTORY "${work}"
                  TIMEOUT 50 RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT EXISTS "${work}/result.txt")
    message(FATAL_ERROR "${setup}: Neovim wrote no result (status ${status}): ${out} ${err}")
  endif()
  file(READ "${work}/result.txt" result)
  message(STATUS "${setup}:\n${result}")
  foreach(expected
      "filetype tablewright"
      "diagnostic 3:17 TWT001 a single '/' drops everything up to the next '/'"
      "hover ``` INT_FIELD(field, column, type) ``` Adds an integer column")
    string(FIND "${result}" "${expected}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${setup}: expected \"${expected}\" in:\n${result}")
    endif()
  endforeach()
endforeach()
