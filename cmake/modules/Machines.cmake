# The facts of the machine a build is for, from cmake/toolchains/machines.tsv: a
# cross-build's toolchain file names its machine (TRELVIN_MACHINE); a native
# build is the row of its system and processor. Each column becomes
# TRELVIN_MACHINE_<COLUMN> (TRELVIN_MACHINE_DEBIAN, TRELVIN_MACHINE_UNIT, ...),
# with - read as empty.
set(TRELVIN_MACHINES_TABLE ${CMAKE_CURRENT_LIST_DIR}/../toolchains/machines.tsv)

# The fields of a line of the table, as a list (no field holds a ';').
function(_trelvin_machine_fields line out)
  string(REPLACE "\t" ";" fields "${line}")
  set(${out} "${fields}" PARENT_SCOPE)
endfunction()

# Sets TRELVIN_MACHINE_<COLUMN> in the caller for the row whose column KEY is
# VALUE (and, with a second pair, whose column KEY2 is VALUE2). Without such a
# row, TRELVIN_MACHINE_MACHINE is empty.
function(trelvin_read_machine key value)
  file(STRINGS ${TRELVIN_MACHINES_TABLE} lines REGEX "^[^#]")
  list(POP_FRONT lines header)
  _trelvin_machine_fields("${header}" columns)
  list(LENGTH columns count)
  math(EXPR last "${count} - 1")
  foreach(column IN LISTS columns)
    string(TOUPPER "${column}" column)
    set(TRELVIN_MACHINE_${column} "" PARENT_SCOPE)
  endforeach()
  list(FIND columns ${key} keyIndex)
  if(ARGC GREATER 2)
    list(FIND columns ${ARGV2} key2Index)
  endif()
  foreach(line IN LISTS lines)
    _trelvin_machine_fields("${line}" fields)
    list(GET fields ${keyIndex} field)
    if(NOT field STREQUAL value)
      continue()
    endif()
    if(ARGC GREATER 2)
      list(GET fields ${key2Index} field)
      if(NOT field STREQUAL ARGV3)
        continue()
      endif()
    endif()
    foreach(i RANGE ${last})
      list(GET columns ${i} column)
      list(GET fields ${i} field)
      string(TOUPPER "${column}" column)
      if(field STREQUAL "-")
        set(field "")
      endif()
      set(TRELVIN_MACHINE_${column} "${field}" PARENT_SCOPE)
    endforeach()
    return()
  endforeach()
endfunction()

# For a cross machine's toolchain file, which names the machine (TRELVIN_MACHINE):
# reads its row, and sets the system, the processor, its GNU compilers and the
# find modes (libraries, headers and packages under the find root, which the
# caller sets; programs from the build machine).
macro(trelvin_cross_toolchain)
  trelvin_read_machine(machine ${TRELVIN_MACHINE})
  if(NOT TRELVIN_MACHINE_MACHINE)
    message(FATAL_ERROR "no machine '${TRELVIN_MACHINE}' in ${TRELVIN_MACHINES_TABLE}")
  endif()
  set(CMAKE_SYSTEM_NAME ${TRELVIN_MACHINE_SYSTEM})
  set(CMAKE_SYSTEM_PROCESSOR ${TRELVIN_MACHINE_PROCESSOR})
  set(CMAKE_C_COMPILER ${TRELVIN_MACHINE_TRIPLET}-gcc${TRELVIN_MACHINE_COMPILERS})
  set(CMAKE_CXX_COMPILER ${TRELVIN_MACHINE_TRIPLET}-g++${TRELVIN_MACHINE_COMPILERS})
  set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
  set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
  set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
  set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
endmacro()
