# What the Debian package and the Windows zip share: the time that cpack gives
# every package (cmake/modules/PackagingTime.cmake), and the source package,
# cpack --config CPackSourceConfig.cmake in the build folder, a tar.xz: in a git
# checkout git archive's of its commit (cmake/modules/PackagingSourceCommit.cmake), in a
# release tree the tree without the build folders.
set(CPACK_TRELVIN_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/PackagingTime.cmake)

set(CPACK_SOURCE_GENERATOR TXZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME trelvin-${PROJECT_VERSION})
# The patterns are regular expressions on absolute paths: the source folder's
# own path is quoted in them, so that a source tree inside some folder named
# build is still packaged.
function(trelvin_quote_regex out text)
  string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
trelvin_quote_regex(_trelvin_source "${PROJECT_SOURCE_DIR}")
trelvin_quote_regex(_trelvin_binary "${PROJECT_BINARY_DIR}")
set(_trelvin_ignored
  "^${_trelvin_source}/build/"
  "^${_trelvin_binary}/"
  "^${_trelvin_source}/\\.git(/|$)"
  "/__pycache__/")
# cpack writes the patterns into CPackSourceConfig.cmake as they stand, where a
# backslash begins an escape: each is doubled there to stay one.
string(REPLACE "\\" "\\\\" CPACK_SOURCE_IGNORE_FILES "${_trelvin_ignored}")
