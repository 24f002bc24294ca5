# Read by cpack before it makes a package (CPACK_PROJECT_CONFIG_FILE): every
# time in the package, and the PE header's that strip writes on Windows, is the
# time of the commit packaged, so that packaging one commit twice gives the same
# bytes. A SOURCE_DATE_EPOCH of the caller's own is kept. Outside a git checkout
# of its own (in the unpacked source package, say) the source tree has no
# commit to ask: NEWS.md's time stands for it, which the source package sets
# to the commit's.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(_trelvin_epoch "")
  find_program(_trelvin_git git)
  if(_trelvin_git)
    execute_process(COMMAND ${_trelvin_git} -C ${CPACK_TRELVIN_SOURCE_DIR} rev-parse --show-toplevel
      OUTPUT_VARIABLE _trelvin_top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE _trelvin_failed)
    if(NOT _trelvin_failed)
      file(REAL_PATH "${_trelvin_top}" _trelvin_top)
      file(REAL_PATH "${CPACK_TRELVIN_SOURCE_DIR}" _trelvin_source)
    endif()
    if(NOT _trelvin_failed AND _trelvin_top STREQUAL _trelvin_source)
      execute_process(COMMAND ${_trelvin_git} -C ${CPACK_TRELVIN_SOURCE_DIR} log -1 --format=%ct
        OUTPUT_VARIABLE _trelvin_epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
  endif()
  if(NOT _trelvin_epoch MATCHES "^[0-9]+$")
    file(TIMESTAMP ${CPACK_TRELVIN_SOURCE_DIR}/NEWS.md _trelvin_epoch "%s" UTC)
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${_trelvin_epoch})
endif()
