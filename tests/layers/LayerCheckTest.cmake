# Runs cmake/CheckLayers.cmake on the fixture tree: with its rules the two
# upward includes of data/ must fail the check, each named by file, line and
# layer; with rules that allow them the same tree must pass.
#   cmake -DSOURCE_DIR=<repo> -P LayerCheckTest.cmake
set(check "${SOURCE_DIR}/cmake/CheckLayers.cmake")
set(fixture "${SOURCE_DIR}/tests/layers/fixture")

execute_process(
  COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${fixture} -DRULES=${fixture}/rules.cmake -P "${check}"
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(text "${out}${err}")
if(result EQUAL 0)
  message(FATAL_ERROR "an upward include passed the check:\n${text}")
endif()
foreach(expected
    "data/Record.cpp:6: includes \"gameplay/Climb.h\": layer data may not include gameplay (it may include core)"
    "data/Record.h:5: includes \"gameplay/Climb.h\": layer data may not include gameplay (it may include core)"
    "2 include(s) against the layer order")
  string(FIND "${text}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing from the check's report: ${expected}\n---\n${text}")
  endif()
endforeach()
# Includes of the own layer, of allowed layers and of non-layer folders are no finding.
foreach(unexpected "Record.h:4:" "Record.h:6:" "Bus.h" "nothing/Here.h" "Climb.h:")
  string(FIND "${text}" "${unexpected}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the check reported an allowed include (${unexpected}):\n${text}")
  endif()
endforeach()

set(stamp "${CMAKE_CURRENT_BINARY_DIR}/layer-check-test.stamp")
file(REMOVE "${stamp}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${fixture}
          -DRULES=${fixture}/rules-data-above-gameplay.cmake -DSTAMP=${stamp} -P "${check}"
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0 OR NOT EXISTS "${stamp}")
  message(FATAL_ERROR "a tree within its rules failed the check:\n${out}${err}")
endif()
file(REMOVE "${stamp}")
