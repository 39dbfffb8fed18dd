# Installs the build into a scratch prefix, then configures, builds and runs the consumer
# project against it with find_package(QORUtilities CONFIG).
set(_work "${BUILD_DIR}/consumer-test")
file(REMOVE_RECURSE "${_work}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${_work}/prefix"
                RESULT_VARIABLE _result OUTPUT_QUIET)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "install failed")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}/tests/consumer" -B "${_work}/build"
                        -G Ninja "-DCMAKE_PREFIX_PATH=${_work}/prefix"
                        "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}" "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
                        "-DCMAKE_EXE_LINKER_FLAGS=${LINKER_FLAGS}" "-DQORUT_EXPECTED_VERSION=${VERSION}"
                RESULT_VARIABLE _result)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "configuring the consumer failed")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${_work}/build" RESULT_VARIABLE _result)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "building the consumer failed")
endif()
execute_process(COMMAND "${_work}/build/consumer" RESULT_VARIABLE _result
                OUTPUT_VARIABLE _output)
message(STATUS "${_output}")
if(NOT _result EQUAL 0 OR NOT _output MATCHES "consumer: ok")
  message(FATAL_ERROR "the consumer did not run")
endif()
