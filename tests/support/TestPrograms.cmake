# How a GoogleTest program's tests are registered, natively and in the Windows build.
#
#   tablewright_add_gtest(<target> [DISCOVERY_TIMEOUT <s>] [TEST_SUFFIX <suffix>]
#                         [WORKING_DIRECTORY <dir>] [SHARDS <n>] [PROPERTIES <name> <value>...])
#
# Natively every test case is a test of its own, discovered when the tests run, so
# ctest spreads the cases over the cores and names each failure.
#
# The Windows build runs its tests under an emulator (Wine), where every process start
# costs a few tenths of a second and discovery would start every program once more. There a
# program runs all its cases in one process, or in SHARDS processes that split them
# between them (for programs that start many processes of their own, so the cores
# share their work), with a time limit for the whole program.
#
# Which programs the Windows suite builds and runs, decided per program: those whose
# code reaches the operating system or the parts of the C and C++ libraries that
# differ between platforms (files and paths, processes, locks, the console, the
# environment, number formatting and parsing, text and binary streams), and every
# test that runs a built tool or generated code. The programs below only turn text
# into text in memory: they re-check logic that the native run covers, and what that
# logic writes is compared byte for byte under Windows by the end-to-end golden tests
# (e2e_test runs the Windows compiler on every golden case). The Windows build
# neither builds nor runs them (the list in the function).
function(tablewright_add_gtest target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "DISCOVERY_TIMEOUT;TEST_SUFFIX;WORKING_DIRECTORY;SHARDS"
                        "PROPERTIES")
  # The code under test is in the libraries and programs, built as shipped. The test
  # program's own sources (cases, fixtures, assertions) get light optimisation, which
  # compiles them in about two thirds of the time.
  if(NOT MSVC)
    target_compile_options(${target} PRIVATE
                           $<$<AND:$<COMPILE_LANGUAGE:CXX>,$<NOT:$<CONFIG:Debug>>>:-O1>)
  endif()
  if(NOT CMAKE_CROSSCOMPILING)
    set(discover_options "")
    foreach(option DISCOVERY_TIMEOUT TEST_SUFFIX WORKING_DIRECTORY)
      if(DEFINED arg_${option})
        list(APPEND discover_options ${option} ${arg_${option}})
      endif()
    endforeach()
    if(arg_PROPERTIES)
      list(APPEND discover_options PROPERTIES ${arg_PROPERTIES})
    endif()
    gtest_discover_tests(${target} ${discover_options})
    return()
  endif()

  set(host_independent_programs
    tables_test # column, table and record-class directives
    keys_test   # keys, indexes and their messages
    blocks_test # quoted blocks and SQL bodies
  )
  if(target IN_LIST host_independent_programs)
    set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL ON)
    return()
  endif()
  if(NOT arg_SHARDS)
    set(arg_SHARDS 1)
  endif()
  if(NOT DEFINED arg_WORKING_DIRECTORY)
    set(arg_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  math(EXPR last_shard "${arg_SHARDS} - 1")
  foreach(shard RANGE ${last_shard})
    set(name ${target}${arg_TEST_SUFFIX})
    if(arg_SHARDS GREATER 1)
      string(APPEND name ".shard${shard}")
    endif()
    add_test(NAME ${name} COMMAND ${target} WORKING_DIRECTORY ${arg_WORKING_DIRECTORY})
    if(arg_PROPERTIES)
      set_tests_properties(${name} PROPERTIES ${arg_PROPERTIES})
    endif()
    if(arg_SHARDS GREATER 1)
      set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT
                   GTEST_TOTAL_SHARDS=${arg_SHARDS} GTEST_SHARD_INDEX=${shard})
    endif()
    # A limit for the whole program, in place of one per case.
    set_tests_properties(${name} PROPERTIES TIMEOUT 1800)
  endforeach()
endfunction()
