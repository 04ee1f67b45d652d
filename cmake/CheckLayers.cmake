# Fails when a source of a layer includes a header of a layer it may not use.
#   cmake -DSOURCE_DIR=<tree> -DRULES=<rules file> [-DSTAMP=<file>] -P CheckLayers.cmake
# The rules file sets GLUMHOP_LAYERS (the layer folders) and, for each,
# GLUMHOP_ALLOWED_<folder> (the folders it may include besides its own).
# Includes of folders that are no layer (system headers, tests) are not judged.
# Each finding is printed as "<file>:<line>: ..." naming the forbidden layer.
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR OR NOT RULES)
  message(FATAL_ERROR "CheckLayers: SOURCE_DIR and RULES are required")
endif()
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
include("${RULES}")

set(findings 0)
foreach(layer IN LISTS GLUMHOP_LAYERS)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp")
  list(SORT files)
  foreach(file IN LISTS files)
    file(READ "${file}" content)
    file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
    # Only the directive lines are taken from the text; lines are counted by
    # the newlines before each one.
    string(REGEX MATCHALL "#[ \t]*include[ \t]*\"[A-Za-z0-9_]+/[^\"\n]*\"" directives "${content}")
    set(rest "${content}")
    set(line 1)
    foreach(directive IN LISTS directives)
      string(FIND "${rest}" "${directive}" at)
      string(SUBSTRING "${rest}" 0 ${at} before)
      string(REGEX MATCHALL "\n" newlines "${before}")
      list(LENGTH newlines n)
      math(EXPR line "${line} + ${n}")
      string(LENGTH "${directive}" len)
      math(EXPR next "${at} + ${len}")
      string(SUBSTRING "${rest}" ${next} -1 rest)

      string(REGEX REPLACE "^[^\"]*\"([A-Za-z0-9_]+)/.*$" "\\1" used "${directive}")
      string(REGEX REPLACE "^[^\"]*\"([^\"]*)\"$" "\\1" header "${directive}")
      if(used STREQUAL layer OR NOT used IN_LIST GLUMHOP_LAYERS)
        continue()
      endif()
      if(NOT used IN_LIST GLUMHOP_ALLOWED_${layer})
        string(REPLACE ";" ", " allowed "${GLUMHOP_ALLOWED_${layer}}")
        if(NOT allowed)
          set(allowed "nothing")
        endif()
        message("${shown}:${line}: includes \"${header}\": layer ${layer} may not include ${used} (it may include ${allowed})")
        math(EXPR findings "${findings} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(findings GREATER 0)
  message(FATAL_ERROR "CheckLayers: ${findings} include(s) against the layer order")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
