# Run by cpack once it has made the source package of a git checkout
# (CPACK_POST_BUILD_SCRIPTS, set by cmake/modules/PackagingTime.cmake): in place of what
# cpack packed, the package is the commit checked out, as git archive writes it
# (git's own order, root's ownership, modes 644 and 755, the commit's time on
# every entry, its id in the header), compressed with xz as xz(1) does by
# default. It holds exactly the files that the commit tracks: no untracked file,
# no change not committed. The same commit gives the same bytes wherever it is
# checked out.
list(LENGTH CPACK_PACKAGE_FILES _trelvin_count)
if(NOT _trelvin_count EQUAL 1)
  message(FATAL_ERROR "cpack made ${_trelvin_count} source packages, not one: ${CPACK_PACKAGE_FILES}")
endif()
get_filename_component(_trelvin_tar ${CPACK_PACKAGE_FILES} DIRECTORY)
set(_trelvin_tar ${_trelvin_tar}/${CPACK_PACKAGE_FILE_NAME}.tar)
execute_process(COMMAND ${CPACK_TRELVIN_GIT} -C ${CPACK_TRELVIN_SOURCE_DIR} -c tar.umask=022
    archive --format=tar --prefix=${CPACK_PACKAGE_FILE_NAME}/ -o ${_trelvin_tar} HEAD
  RESULT_VARIABLE _trelvin_failed ERROR_VARIABLE _trelvin_error)
if(_trelvin_failed)
  message(FATAL_ERROR "git archive of ${CPACK_TRELVIN_SOURCE_DIR} failed: ${_trelvin_error}")
endif()
file(REMOVE ${CPACK_PACKAGE_FILES})
file(ARCHIVE_CREATE OUTPUT ${CPACK_PACKAGE_FILES} PATHS ${_trelvin_tar} FORMAT raw COMPRESSION XZ)
file(REMOVE ${_trelvin_tar})
execute_process(COMMAND ${CPACK_TRELVIN_GIT} -C ${CPACK_TRELVIN_SOURCE_DIR} rev-parse --short HEAD
  OUTPUT_VARIABLE _trelvin_commit OUTPUT_STRIP_TRAILING_WHITESPACE)
message(STATUS "The source package holds commit ${_trelvin_commit}, from git archive")
