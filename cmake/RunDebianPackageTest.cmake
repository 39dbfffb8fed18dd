# Builds the Debian packages of the build folder with CPack, unpacks them into a scratch root as
# dpkg would install them (dpkg -x), then builds and runs the consumer project against that tree
# twice: through find_package(QORUtilities CONFIG) and through pkg-config; and runs the packaged
# qorut.
set(_work "${BUILD_DIR}/debian-package-test")
file(REMOVE_RECURSE "${_work}")
file(MAKE_DIRECTORY "${_work}")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE _result OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
  if(NOT _result EQUAL 0)
    message(FATAL_ERROR "failed (${_result}): ${ARGN}\n${_out}\n${_err}")
  endif()
  set(run_output "${_out}" PARENT_SCOPE)
endfunction()

run("${CPACK_COMMAND}" -G DEB -B "${_work}/packages" --config "${BUILD_DIR}/CPackConfig.cmake")
file(GLOB _debs "${_work}/packages/*.deb")
list(LENGTH _debs _count)
if(NOT _count EQUAL 2)
  message(FATAL_ERROR "expected the runtime and development packages, found: ${_debs}")
endif()
set(_unpacked "${_work}/unpacked")
foreach(_deb IN LISTS _debs)
  run(dpkg-deb --field "${_deb}" Package Depends)
  message(STATUS "${run_output}")
  run(dpkg -x "${_deb}" "${_unpacked}")
endforeach()

foreach(_expected IN ITEMS usr/bin/qorut usr/share/man/man1/qorut.1
        usr/share/bash-completion/completions/qorut usr/include/QORUtilities/QORUtError.h)
  if(NOT EXISTS "${_unpacked}/${_expected}")
    message(FATAL_ERROR "the packages do not install ${_expected}")
  endif()
endforeach()
file(GLOB_RECURSE _pc_files "${_unpacked}/*/QORUtilities.pc")
file(GLOB_RECURSE _config_files "${_unpacked}/*/QORUtilitiesConfig.cmake")
if(NOT _pc_files OR NOT _config_files)
  message(FATAL_ERROR "the development package has no pkg-config or CMake package file")
endif()
list(GET _pc_files 0 _pc_file)
get_filename_component(_pc_dir "${_pc_file}" DIRECTORY)
get_filename_component(_lib_dir "${_pc_dir}" DIRECTORY)

run("${_unpacked}/usr/bin/qorut" --version)
if(NOT run_output MATCHES "^qorut ${VERSION}\n")
  message(FATAL_ERROR "the packaged qorut printed: ${run_output}")
endif()

# Through find_package.
run("${CMAKE_COMMAND}" -S "${SOURCE_DIR}/tests/consumer" -B "${_work}/cmake-build" -G Ninja
    "-DCMAKE_PREFIX_PATH=${_unpacked}/usr" "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}"
    "-DQORUT_EXPECTED_VERSION=${VERSION}")
run("${CMAKE_COMMAND}" --build "${_work}/cmake-build")
run("${_work}/cmake-build/consumer")
if(NOT run_output MATCHES "consumer: ok")
  message(FATAL_ERROR "the consumer built with find_package did not run")
endif()

# Through pkg-config, as a Makefile would.
set(ENV{PKG_CONFIG_PATH} "${_pc_dir}")
run(pkg-config --cflags --libs QORUtilities)
string(STRIP "${run_output}" _flags)
separate_arguments(_flags UNIX_COMMAND "${_flags}")
run("${CXX_COMPILER}" -std=c++20 "${SOURCE_DIR}/tests/consumer/main.cpp" ${_flags}
    -o "${_work}/pkg-config-consumer")
run("${CMAKE_COMMAND}" -E env "LD_LIBRARY_PATH=${_lib_dir}" "${_work}/pkg-config-consumer")
if(NOT run_output MATCHES "consumer: ok")
  message(FATAL_ERROR "the consumer built with pkg-config did not run")
endif()
message(STATUS "packages, find_package and pkg-config: ok")
