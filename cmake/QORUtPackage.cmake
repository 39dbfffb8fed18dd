# Installation: headers, the three libraries, a package config for find_package(QORUtilities
# CONFIG) and pkg-config files; and the Debian packages CPack builds from the same installation:
# "qorutilities" (the libraries, qorut, its manual page and completion) and "qorutilities-dev"
# (headers, CMake and pkg-config files, the libraries' development links).
include(CMakePackageConfigHelpers)

install(TARGETS PLXPlatform Win32Layer QORUtGeneral
  EXPORT QORUtilitiesTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT dev
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/QORUtilities)
install(DIRECTORY
  "${PROJECT_SOURCE_DIR}/platform/plx/include/"
  "${PROJECT_SOURCE_DIR}/platform/win32/include/"
  "${PROJECT_SOURCE_DIR}/QORUtilities/ProtectedInterfaces/"
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/QORUtilities
  COMPONENT dev
  FILES_MATCHING PATTERN "*.h")
install(EXPORT QORUtilitiesTargets
  NAMESPACE QORUtilities::
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/QORUtilities
  COMPONENT dev)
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
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/QORUtilities
  COMPONENT dev)

# pkg-config: one file per library, which can each be linked alone with what they need, and
# QORUtilities.pc for the whole framework. The prefix is found from the file's own place, so
# the files are right wherever the tree is installed.
set(_pc_dir "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
file(RELATIVE_PATH _pc_to_prefix "/prefix/${_pc_dir}" "/prefix")
string(REGEX REPLACE "/$" "" _pc_to_prefix "${_pc_to_prefix}")
set(QORUT_PC_PREFIX "\${pcfiledir}/${_pc_to_prefix}")
foreach(_pc IN ITEMS PLXPlatform Win32Layer QORUtGeneral QORUtilities)
  configure_file("${PROJECT_SOURCE_DIR}/cmake/pkgconfig/${_pc}.pc.in"
                 "${PROJECT_BINARY_DIR}/pkgconfig/${_pc}.pc" @ONLY)
  install(FILES "${PROJECT_BINARY_DIR}/pkgconfig/${_pc}.pc" DESTINATION ${_pc_dir} COMPONENT dev)
endforeach()

# Debian packages.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "qorutilities")
set(CPACK_PACKAGE_VENDOR "QORUtilities")
set(CPACK_PACKAGE_CONTACT "QORUtilities developers <qorutilities@localhost>")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "General utility library of the QORUtilities framework")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime dev)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "libs")
# The runtime package's dependencies come from the libraries the binaries link
# (dpkg-shlibdeps); the development package depends on the runtime package of the same version.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME "qorutilities")
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION
    "General utility library of the QORUtilities framework, with the qorut tool")
set(CPACK_DEBIAN_DEV_PACKAGE_NAME "qorutilities-dev")
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION "libdevel")
set(CPACK_DEBIAN_DEV_DESCRIPTION
    "Headers, CMake package and pkg-config files of the QORUtilities framework")
# libcurl is loaded when the first download starts, so no linked library names it.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_RECOMMENDS "libcurl4")
set(CPACK_COMPONENT_DEV_DEPENDS runtime)
# pkg-config needs the private modules' own files: the development package depends on the
# Debian packages that hold them, as dpkg finds them on this machine.
set(QORUT_PC_PRIVATE_MODULES icu-uc icu-i18n pugixml uuid sqlite3)
set(_dev_depends "")
find_program(QORUT_DPKG dpkg)
find_program(QORUT_PKG_CONFIG NAMES pkg-config pkgconf)
foreach(_module IN LISTS QORUT_PC_PRIVATE_MODULES)
  set(_package "")
  if(QORUT_DPKG AND QORUT_PKG_CONFIG)
    execute_process(COMMAND "${QORUT_PKG_CONFIG}" --variable=pcfiledir "${_module}"
                    OUTPUT_VARIABLE _pc_file_dir OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE _result ERROR_QUIET)
    if(_result EQUAL 0)
      execute_process(COMMAND "${QORUT_DPKG}" -S "${_pc_file_dir}/${_module}.pc"
                      OUTPUT_VARIABLE _owner OUTPUT_STRIP_TRAILING_WHITESPACE
                      RESULT_VARIABLE _result ERROR_QUIET)
      if(_result EQUAL 0)
        string(REGEX REPLACE "^([^:]+):.*$" "\\1" _package "${_owner}")
      endif()
    endif()
  endif()
  if(_package)
    list(APPEND _dev_depends "${_package}")
  else()
    message(STATUS "Debian package: no installed package holds ${_module}.pc; "
                   "qorutilities-dev will not depend on it")
  endif()
endforeach()
list(REMOVE_DUPLICATES _dev_depends)
list(JOIN _dev_depends ", " CPACK_DEBIAN_DEV_PACKAGE_DEPENDS)
include(CPack)
