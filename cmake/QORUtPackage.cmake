# Installation: headers, the three libraries and a package config for
# find_package(QORUtilities CONFIG).
include(CMakePackageConfigHelpers)

install(TARGETS PLXPlatform Win32Layer QORUtGeneral
  EXPORT QORUtilitiesTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/QORUtilities)
install(DIRECTORY
  "${PROJECT_SOURCE_DIR}/platform/plx/include/"
  "${PROJECT_SOURCE_DIR}/platform/win32/include/"
  "${PROJECT_SOURCE_DIR}/QORUtilities/ProtectedInterfaces/"
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/QORUtilities
  FILES_MATCHING PATTERN "*.h")
install(EXPORT QORUtilitiesTargets
  NAMESPACE QORUtilities::
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/QORUtilities)
configure_package_config_file(
  "${PROJECT_SOURCE_DIR}/cmake/QORUtilitiesConfig.cmake.in"
  "${PROJECT_BINARY_DIR}/QORUtilitiesConfig.cmake"
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/QORUtilities)
write_basic_package_version_file(
  "${PROJECT_BINARY_DIR}/QORUtilitiesConfigVersion.cmake"
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES
  "${PROJECT_BINARY_DIR}/QORUtilitiesConfig.cmake"
  "${PROJECT_BINARY_DIR}/QORUtilitiesConfigVersion.cmake"
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/QORUtilities)
