# Read by cpack before it makes a package (CPACK_PROJECT_CONFIG_FILE): every
# time in the package, and the PE header's that strip writes on Windows, is the
# time of the commit packaged, so that packaging one commit twice gives the same
# bytes. A SOURCE_DATE_EPOCH of the caller's own is kept. Outside a git checkout
# of its own (in the unpacked source package, say) the source tree has no
# commit to ask: NEWS.md's time stands for it, which the source package sets
# to the commit's.
#
# The source package of a checkout is its commit (cmake/modules/PackagingSourceCommit.cmake);
# that of a release tree, which is no checkout, the tree without its build folders.
set(_trelvin_checkout OFF)
find_program(_trelvin_git git)
if(_trelvin_git)
  execute_process(COMMAND ${_trelvin_git} -C ${CPACK_TRELVIN_SOURCE_DIR} rev-parse --show-toplevel
    OUTPUT_VARIABLE _trelvin_top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE _trelvin_failed)
  if(NOT _trelvin_failed)
    file(REAL_PATH "${_trelvin_top}" _trelvin_top)
    file(REAL_PATH "${CPACK_TRELVIN_SOURCE_DIR}" _trelvin_source)
    if(_trelvin_top STREQUAL _trelvin_source)
      set(_trelvin_checkout ON)
    endif()
  endif()
endif()

if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(_trelvin_epoch "")
  if(_trelvin_checkout)
    execute_process(COMMAND ${_trelvin_git} -C ${CPACK_TRELVIN_SOURCE_DIR} log -1 --format=%ct
      OUTPUT_VARIABLE _trelvin_epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(NOT _trelvin_epoch MATCHES "^[0-9]+$")
    file(TIMESTAMP ${CPACK_TRELVIN_SOURCE_DIR}/NEWS.md _trelvin_epoch "%s" UTC)
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${_trelvin_epoch})
endif()

# Only the source package's configuration names directories to pack.
if(CPACK_INSTALLED_DIRECTORIES)
  if(_trelvin_checkout)
    # cpack packs an empty folder, and the script puts the commit's tarball in its place.
    set(_trelvin_empty ${CPACK_PACKAGE_DIRECTORY}/_CPack_Packages/trelvin-nothing)
    file(REMOVE_RECURSE ${_trelvin_empty})
    file(MAKE_DIRECTORY ${_trelvin_empty})
    set(CPACK_INSTALLED_DIRECTORIES "${_trelvin_empty};/")
    set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackagingSourceCommit.cmake)
    set(CPACK_TRELVIN_GIT ${_trelvin_git})
  elseif(EXISTS ${CPACK_TRELVIN_SOURCE_DIR}/.git)
    # Packed as a release tree, a checkout would take its untracked files along.
    message(FATAL_ERROR "${CPACK_TRELVIN_SOURCE_DIR} is a git checkout that git cannot read"
      " (is git installed?): its source package is made from its commit, with git archive")
  endif()
endif()
