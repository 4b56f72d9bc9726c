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

# tablewright_use_utf8(<target>): on Windows, the program runs with UTF-8 as its
# active code page (a manifest), so its command line, paths and file names may
# hold any character, not only those of the system's ANSI code page.
function(tablewright_use_utf8 target)
  if(NOT WIN32)
    return()
  endif()
  set(manifest ${PROJECT_SOURCE_DIR}/cmake/utf8.manifest)
  if(MSVC)
    # The linker merges it into the manifest it writes.
    target_sources(${target} PRIVATE ${manifest})
  else()
    file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${target}_manifest.rc
         CONTENT "1 24 \"${manifest}\"\n")
    target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}_manifest.rc)
  endif()
endfunction()

# tablewright_set_program_options(<target> <description>): what every program the
# project ships has. With GCC it carries its own copy of the C++ run-time library
# instead of loading it when it starts, as the Windows build does: a run starts
# about a millisecond sooner and takes about a megabyte less memory, which counts
# for tools that a build runs once per schema or step
# (TABLEWRIGHT_STATIC_RUNTIME=OFF links it as a shared library). On Windows the
# executable carries a version resource with the project's version, and runs
# with UTF-8 as its code page.
function(tablewright_set_program_options target description)
  if(TABLEWRIGHT_STATIC_RUNTIME AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT WIN32)
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
  if(NOT WIN32)
    return()
  endif()
  tablewright_use_utf8(${target})
  set(TW_TOOL_NAME ${target})
  set(TW_TOOL_DESCRIPTION "${description}")
  configure_file(${PROJECT_SOURCE_DIR}/cmake/version.rc.in
                 ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
endfunction()
