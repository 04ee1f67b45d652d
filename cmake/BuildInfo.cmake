# Writes the commit the program is built from into a header:
#   cmake -DSOURCE_DIR=<tree> -DTEMPLATE=<BuildInfo.h.in> -DOUTPUT=<header> [-DGIT=<git>] -P BuildInfo.cmake
# "unknown" outside a git checkout of the tree itself (a source archive unpacked inside some
# other repository must not take that one's commit). The header is only rewritten when its text
# changes, so a build without a new commit recompiles nothing.
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR OR NOT TEMPLATE OR NOT OUTPUT)
  message(FATAL_ERROR "BuildInfo: SOURCE_DIR, TEMPLATE and OUTPUT are required")
endif()
set(GLUMHOP_GIT_COMMIT unknown)
if(GIT)
  execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} rev-parse --show-toplevel
    OUTPUT_VARIABLE top RESULT_VARIABLE top_rc OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  file(REAL_PATH "${SOURCE_DIR}" source_real)
  if(top_rc EQUAL 0)
    file(REAL_PATH "${top}" top_real)
  endif()
  if(top_rc EQUAL 0 AND top_real STREQUAL source_real)
    execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} rev-parse --short HEAD
      OUTPUT_VARIABLE commit RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(rc EQUAL 0 AND commit MATCHES "^[0-9a-f]+$")
      set(GLUMHOP_GIT_COMMIT ${commit})
    endif()
  endif()
endif()
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
