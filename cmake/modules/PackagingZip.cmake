# What a zip download shares (the Windows one and the web one): cpack in the
# build folder zips what the build installs at its top, among it texts for its
# users in UTF-8 with CR LF line ends, for every system's editor.
include(${CMAKE_CURRENT_LIST_DIR}/PackagingSource.cmake)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME trelvin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})

# trelvin_zip_text(SOURCE NAME): the text of SOURCE in the zip as NAME, with CR LF line ends.
function(trelvin_zip_text source name)
  file(READ ${source} content)
  string(REPLACE "\n" "\r\n" content "${content}")
  file(WRITE ${PROJECT_BINARY_DIR}/${name} "${content}")
  install(FILES ${PROJECT_BINARY_DIR}/${name} DESTINATION .)
endfunction()
trelvin_zip_text(${PROJECT_SOURCE_DIR}/LICENSE LICENSE.txt)
