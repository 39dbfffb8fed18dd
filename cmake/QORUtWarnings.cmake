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

# The dynamic loader looks each symbol up along the load order, which runs breadth first from
# the program: the library, then what the library needs, in the order the library names it. A
# library that names the project's platform layers first puts their symbol tables ahead of the
# C++ runtime, ICU and SQLite, and each of the thousands of lookups those make for themselves at
# start-up then searches the platform layers first. Naming the third-party libraries (which the
# platform layers load anyway) ahead of the platform layers keeps them out of those searches.
function(qorut_name_dependencies_first target)
  # Link options come before everything else on the command line, so these are named first.
  target_link_options(${target} PRIVATE "LINKER:--push-state,--no-as-needed" -lstdc++
    $<TARGET_FILE:ICU::uc> $<TARGET_FILE:ICU::i18n> $<TARGET_FILE:SQLite::SQLite3>
    $<TARGET_FILE:pugixml::shared> ${UUID_LINK_LIBRARIES} "LINKER:--pop-state")
endfunction()

# The project's shared libraries bind what they define to their own definitions: calls of their
# own functions need no PLT, and at load the dynamic loader has nothing to look up for their own
# functions, vtables and type information (each such reference is a relative relocation). Only
# their other global data stays open to the program, through a dynamic list written from the
# objects at link time (cmake/QORUtDynamicList.cmake): a program that reads such a variable
# directly gets a copy of its own made by the loader, and the library must use that copy too.
# A vtable or type information copied that way is still equal to the library's own (the same
# slots; type information compares by name). Another library cannot interpose the library's own
# functions or classes, which nothing here relies on.
function(qorut_bind_own_symbols target)
  set(list "${CMAKE_CURRENT_BINARY_DIR}/${target}.dynamic-list")
  add_custom_command(TARGET ${target} PRE_LINK
    COMMAND "${CMAKE_COMMAND}" "-DNM=${CMAKE_NM}" "-DOUTPUT=${list}"
            -P "${PROJECT_SOURCE_DIR}/cmake/QORUtDynamicList.cmake" $<TARGET_OBJECTS:${target}>
    COMMAND_EXPAND_LISTS VERBATIM)
  target_link_options(${target} PRIVATE "LINKER:--dynamic-list=${list}")
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fno-semantic-interposition>)
  qorut_pack_relative_relocations(${target})
endfunction()

# Relative relocations (the library's own addresses in its vtables, type information and tables)
# are stored packed, a bitmap word per run of 63 slots instead of 24 bytes each, where the linker
# and the C library know the form: fewer pages of relocations for the loader to read at start-up.
include(CheckLinkerFlag)
check_linker_flag(CXX "LINKER:-z,pack-relative-relocs" QORUT_LINKER_PACKS_RELATIVE_RELOCATIONS)
function(qorut_pack_relative_relocations target)
  if(QORUT_LINKER_PACKS_RELATIVE_RELOCATIONS)
    target_link_options(${target} PRIVATE "LINKER:-z,pack-relative-relocs")
  endif()
endfunction()
