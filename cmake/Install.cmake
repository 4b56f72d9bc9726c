# Installation: the three tools, the run-time library with its headers, and a
# package configuration so that find_package(Tablewright CONFIG) offers the same
# names as an in-tree build.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(TABLEWRIGHT_CMAKE_DIR "${CMAKE_INSTALL_LIBDIR}/cmake/Tablewright")

install(TARGETS tablewright tickspan hollowrun tablewright-upgrade
        EXPORT TablewrightTargets
        RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
if(TARGET tablewright_runtime)
  install(TARGETS tablewright_runtime
          EXPORT TablewrightTargets
          ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}")
  install(DIRECTORY "${PROJECT_SOURCE_DIR}/runtime/include/"
          DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/tablewright")
  # The catalog query that prints a live database's snapshot.
  install(FILES "${PROJECT_SOURCE_DIR}/runtime/sql/catalog_snapshot.sql"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/tablewright")
endif()

install(EXPORT TablewrightTargets
        NAMESPACE Tablewright::
        DESTINATION "${TABLEWRIGHT_CMAKE_DIR}")
configure_package_config_file("${PROJECT_SOURCE_DIR}/cmake/TablewrightConfig.cmake.in"
                              "${PROJECT_BINARY_DIR}/TablewrightConfig.cmake"
                              INSTALL_DESTINATION "${TABLEWRIGHT_CMAKE_DIR}")
write_basic_package_version_file("${PROJECT_BINARY_DIR}/TablewrightConfigVersion.cmake"
                                 COMPATIBILITY SameMajorVersion)
install(FILES "${PROJECT_BINARY_DIR}/TablewrightConfig.cmake"
              "${PROJECT_BINARY_DIR}/TablewrightConfigVersion.cmake"
              "${PROJECT_SOURCE_DIR}/cmake/TablewrightGenerate.cmake"
              "${PROJECT_SOURCE_DIR}/cmake/tablewright_schema_outputs.cpp"
        DESTINATION "${TABLEWRIGHT_CMAKE_DIR}")
