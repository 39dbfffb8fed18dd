# Warning and sanitizer flags shared by every target of the project.
add_library(qorut_warnings INTERFACE)
target_compile_options(qorut_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align -Wunused
  -Wnull-dereference -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough)
if(QORUT_WARNINGS_AS_ERRORS)
  target_compile_options(qorut_warnings INTERFACE -Werror)
endif()

if(QORUT_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Applies the project's warnings to a target without making them part of its interface.
function(qorut_use_warnings target)
  target_link_libraries(${target} PRIVATE $<BUILD_INTERFACE:qorut_warnings>)
endfunction()

# One test executable per folder of test sources; every test is registered with CTest.
function(qorut_add_test_folder name folder)
  file(GLOB _sources CONFIGURE_DEPENDS "${folder}/*.cpp")
  if(NOT _sources)
    return()
  endif()
  add_executable(${name} ${_sources})
  qorut_use_warnings(${name})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main ${ARGN})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QORUT_TEST_BINARY_DIR=${CMAKE_BINARY_DIR}")
endfunction()

# The library and the platforms also check every narrowing and every change of sign: their casts
# are there because these warnings ask for them.
function(qorut_use_conversion_warnings target)
  target_compile_options(${target} PRIVATE -Wconversion -Wsign-conversion)
endfunction()

# The project's shared libraries call their own exported functions directly: at load the
# dynamic loader then has no symbol to look up for them (each vtable slot and call of the
# library's own functions is a relative relocation), and the calls need no PLT. Another library
# cannot interpose the library's own functions, which nothing here relies on.
function(qorut_bind_own_functions target)
  target_link_options(${target} PRIVATE -Wl,-Bsymbolic-functions)
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fno-semantic-interposition>)
endfunction()
