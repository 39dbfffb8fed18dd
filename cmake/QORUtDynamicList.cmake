# Writes the dynamic list of a shared library (OUTPUT) from its object files (the arguments after
# the script): every global data symbol they define, except vtables, VTTs, type information and
# type names. The library keeps references to the listed symbols open to the program's own copies
# and binds everything else it defines to its own definitions.
#   cmake -DNM=<nm> -DOUTPUT=<file> -P QORUtDynamicList.cmake <object>...
set(objects)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE 1 ${last})
  if(CMAKE_ARGV${i} MATCHES "\\.o$")
    list(APPEND objects "${CMAKE_ARGV${i}}")
  endif()
endforeach()
set(symbols)
if(objects)
  execute_process(COMMAND "${NM}" --defined-only --extern-only --format=posix ${objects}
                  OUTPUT_VARIABLE listing RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${NM} failed on the objects of ${OUTPUT}")
  endif()
  string(REPLACE "\n" ";" lines "${listing}")
  foreach(line IN LISTS lines)
    # "<name> <type> [<value> <size>]"; data, read-only data, bss, weak and unique objects.
    if(line MATCHES "^([^ ]+) [DBRVuGS]( |$)")
      set(name "${CMAKE_MATCH_1}")
      if(NOT name MATCHES "^_ZT[VIST]")
        list(APPEND symbols "${name}")
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES symbols)
  list(SORT symbols)
endif()
set(text "{\n")
foreach(name IN LISTS symbols)
  string(APPEND text "  \"${name}\";\n")
endforeach()
string(APPEND text "};\n")
# Rewritten only when it changes, so that an unchanged list does not look like a new input.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
