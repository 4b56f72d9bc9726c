# tablewright_generate(SCHEMA <file>
#                      [OUTPUT_DIR <dir>] [HEADER <name.h>] [SOURCE <name.cpp>]
#                      [TARGET <target>] [OUT_VAR <var>]
#                      [SCRIPT <file.sql>] [SNAPSHOT <file.snapshot.json>])
#
# Compiles a schema into a generated header and source, and, with SCRIPT or
# SNAPSHOT, writes the schema's CREATE script and snapshot as build outputs.
#
# The step runs on every build: the compiler itself decides whether its outputs are
# out of date (it compares them with its own executable, the schema and every
# schema the schema includes), so no list of included files can go stale. It
# replaces its outputs only when they are out of date; they and the temporary
# ".tmp" files are declared as byproducts, so Ninja re-stats them and nothing
# downstream recompiles when they were kept. After a failed compile the compiler
# deletes its outputs, so the next build runs the step again.
#
#   SCHEMA      the schema file (relative to the current source folder)
#   OUTPUT_DIR  where the generated files go (default: the current binary folder)
#   HEADER      the header's file name (default: the schema's name with ".h");
#               it gives the include guard and the namespace of the initializer
#   SOURCE      the source's file name (default: the schema's name with ".cpp")
#   TARGET      a target that gets the generated source and the output folder as
#               an include folder
#   OUT_VAR     a variable that receives the two generated paths (source, header)
#   SCRIPT      the T-SQL script that creates the schema (relative to OUTPUT_DIR)
#   SNAPSHOT    the schema's snapshot, the input of tablewright-upgrade (relative
#               to OUTPUT_DIR)
#
# SCRIPT and SNAPSHOT need the run-time library (Tablewright::runtime): the
# function builds a small program from the generated source and the library,
# which registers the schema and writes both files. They are part of the default
# build and follow the schema: whenever the generated code changes, the program
# is rebuilt and writes them again, so a release's snapshot is never older than
# its code. The program compiles the generated source with the include folders
# and definitions of TARGET, where the schema's first header (its precompiled
# header) and the types its record classes use are found.
#
# The compiler is the imported target Tablewright::tablewright, or the program
# named by the cache variable TABLEWRIGHT_EXECUTABLE (for a cross build, which
# needs a compiler that runs on the build machine).
include_guard(GLOBAL)

set(TABLEWRIGHT_EXECUTABLE "" CACHE FILEPATH
    "The schema compiler to run; empty means the target Tablewright::tablewright")

# The program that writes a schema's script and snapshot (SCRIPT, SNAPSHOT).
set_property(GLOBAL PROPERTY TABLEWRIGHT_SCHEMA_OUTPUTS_MAIN
             "${CMAKE_CURRENT_LIST_DIR}/tablewright_schema_outputs.cpp")

# A path as the compiler takes it: native where it runs on the build machine. A
# Windows compiler runs under an emulator in a cross build, where the build
# machine's slashes would not separate its folders: it gets backslashes.
function(_tablewright_tool_path path windows_tool out_var)
  if(windows_tool)
    string(REPLACE "/" "\\" tool_path "${path}")
  else()
    file(TO_NATIVE_PATH "${path}" tool_path)
  endif()
  set(${out_var} "${tool_path}" PARENT_SCOPE)
endfunction()

# The namespace of a generated initializer: the header's file name in upper case
# with "." as "_" (its include guard), without the guard's closing "_H".
function(_tablewright_namespace header out_var)
  get_filename_component(header_name "${header}" NAME)
  string(TOUPPER "${header_name}" guard)
  string(REPLACE "." "_" guard "${guard}")
  string(LENGTH "${guard}" length)
  math(EXPR length "${length} - 2")
  string(SUBSTRING "${guard}" 0 ${length} namespace)
  set(${out_var} "${namespace}" PARENT_SCOPE)
endfunction()

# Builds the program that writes the script and snapshot of a generated schema,
# and the build step that runs it whenever it changes.
function(_tablewright_schema_outputs step schema source header out_dir target script snapshot)
  if(NOT TARGET Tablewright::runtime)
    message(FATAL_ERROR "tablewright_generate: SCRIPT and SNAPSHOT need the run-time library "
                        "(the target Tablewright::runtime)")
  endif()
  set(windows_program OFF)
  if(WIN32 AND NOT CMAKE_HOST_WIN32)
    set(windows_program ON)
  endif()
  _tablewright_namespace("${header}" namespace)
  set(program "${step}_outputs")
  get_property(main GLOBAL PROPERTY TABLEWRIGHT_SCHEMA_OUTPUTS_MAIN)
  add_executable(${program} "${source}" "${main}")
  set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
  target_link_libraries(${program} PRIVATE Tablewright::runtime)
  target_compile_features(${program} PRIVATE cxx_std_17)
  target_compile_definitions(${program} PRIVATE "TABLEWRIGHT_SCHEMA_NAMESPACE=${namespace}")
  get_filename_component(header_dir "${header}" DIRECTORY)
  target_include_directories(${program} PRIVATE "${out_dir}" "${header_dir}")
  if(target)
    target_include_directories(${program}
                               PRIVATE "$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>")
    target_compile_definitions(${program}
                               PRIVATE "$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>")
  endif()
  add_dependencies(${program} ${step})

  set(outputs "")
  set(arguments "")
  foreach(kind IN ITEMS script snapshot)
    if(NOT ${kind})
      continue()
    endif()
    get_filename_component(path "${${kind}}" ABSOLUTE BASE_DIR "${out_dir}")
    get_filename_component(folder "${path}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    _tablewright_tool_path("${path}" ${windows_program} path_arg)
    list(APPEND outputs "${path}")
    list(APPEND arguments "--${kind}" "${path_arg}")
  endforeach()
  add_custom_command(OUTPUT ${outputs}
    COMMAND ${program} ${arguments}
    DEPENDS ${program}
    COMMENT "Writing the CREATE script and snapshot of schema ${schema}"
    VERBATIM)
  add_custom_target(${step}_files ALL DEPENDS ${outputs})
endfunction()

function(tablewright_generate)
  cmake_parse_arguments(PARSE_ARGV 0 ARG ""
                        "SCHEMA;OUTPUT_DIR;HEADER;SOURCE;TARGET;OUT_VAR;SCRIPT;SNAPSHOT" "")
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "tablewright_generate: unknown arguments: ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT ARG_SCHEMA)
    message(FATAL_ERROR "tablewright_generate: SCHEMA is required")
  endif()

  get_filename_component(schema "${ARG_SCHEMA}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(schema_dir "${schema}" DIRECTORY)
  get_filename_component(schema_stem "${schema}" NAME_WE)
  if(NOT ARG_OUTPUT_DIR)
    set(ARG_OUTPUT_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  endif()
  get_filename_component(out_dir "${ARG_OUTPUT_DIR}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  if(NOT ARG_HEADER)
    set(ARG_HEADER "${schema_stem}.h")
  endif()
  if(NOT ARG_SOURCE)
    set(ARG_SOURCE "${schema_stem}.cpp")
  endif()
  set(header "${out_dir}/${ARG_HEADER}")
  set(source "${out_dir}/${ARG_SOURCE}")
  # HEADER and SOURCE may name subfolders: the source includes the header by its
  # file name alone, so the header's folder is an include folder of the target.
  get_filename_component(header_dir "${header}" DIRECTORY)
  get_filename_component(source_dir "${source}" DIRECTORY)
  file(MAKE_DIRECTORY "${out_dir}" "${header_dir}" "${source_dir}")

  set(windows_tool OFF)
  if(TABLEWRIGHT_EXECUTABLE)
    set(tool "${TABLEWRIGHT_EXECUTABLE}")
    set(tool_dependency "")
  else()
    if(NOT TARGET Tablewright::tablewright)
      message(FATAL_ERROR "tablewright_generate: no Tablewright::tablewright target; "
                          "find_package(Tablewright) or set TABLEWRIGHT_EXECUTABLE")
    endif()
    # Named as a target, the command runs through the target's emulator in a
    # cross build (Wine, for example) and depends on the target being built.
    set(tool Tablewright::tablewright)
    set(tool_dependency Tablewright::tablewright)
    if(WIN32 AND NOT CMAKE_HOST_WIN32)
      set(windows_tool ON)
    endif()
  endif()

  # Diagnostics name the schema by its absolute path. The schema's folder is also
  # the working folder, so its inclusions resolve there whatever the path's form.
  if(windows_tool)
    set(schema_arg "${schema}")
  else()
    file(TO_NATIVE_PATH "${schema}" schema_arg)
  endif()
  _tablewright_tool_path("${source}" ${windows_tool} source_arg)
  _tablewright_tool_path("${header}" ${windows_tool} header_arg)

  string(MAKE_C_IDENTIFIER "tablewright_${out_dir}/${ARG_HEADER}" step_hash)
  string(MD5 step_hash "${step_hash}")
  string(SUBSTRING "${step_hash}" 0 8 step_hash)
  set(step "tablewright_generate_${schema_stem}_${step_hash}")
  add_custom_target(${step}
    COMMAND ${tool} "${schema_arg}" "${source_arg}" "${header_arg}"
    BYPRODUCTS "${source}" "${header}" "${source}.tmp" "${header}.tmp"
    WORKING_DIRECTORY "${schema_dir}"
    COMMENT "Compiling schema ${ARG_SCHEMA}"
    SOURCES "${schema}"
    VERBATIM)
  if(tool_dependency)
    add_dependencies(${step} ${tool_dependency})
  endif()
  set_source_files_properties("${source}" "${header}" PROPERTIES GENERATED TRUE)

  if(ARG_TARGET)
    add_dependencies(${ARG_TARGET} ${step})
    target_sources(${ARG_TARGET} PRIVATE "${source}" "${header}")
    target_include_directories(${ARG_TARGET} PRIVATE "${out_dir}" "${header_dir}")
    source_group("Generated Files" FILES "${source}" "${header}")
    source_group("Schema Files" FILES "${schema}")
  endif()
  if(ARG_OUT_VAR)
    set(${ARG_OUT_VAR} "${source}" "${header}" PARENT_SCOPE)
  endif()
  if(ARG_SCRIPT OR ARG_SNAPSHOT)
    _tablewright_schema_outputs(${step} "${ARG_SCHEMA}" "${source}" "${header}" "${out_dir}"
                                "${ARG_TARGET}" "${ARG_SCRIPT}" "${ARG_SNAPSHOT}")
  endif()
endfunction()
