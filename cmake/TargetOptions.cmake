# tablewright_set_warnings(<target>): a high warning level on every compiler.
function(tablewright_set_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4)
    if(TABLEWRIGHT_WARNINGS_AS_ERRORS)
      target_compile_options(${target} PRIVATE /WX)
    endif()
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(TABLEWRIGHT_WARNINGS_AS_ERRORS)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
  endif()
endfunction()

# tablewright_add_version_resource(<target> <description>): on Windows, the
# executable carries a version resource with the project's version.
function(tablewright_add_version_resource target description)
  if(NOT WIN32)
    return()
  endif()
  set(TW_TOOL_NAME ${target})
  set(TW_TOOL_DESCRIPTION "${description}")
  configure_file(${PROJECT_SOURCE_DIR}/cmake/version.rc.in
                 ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
endfunction()
