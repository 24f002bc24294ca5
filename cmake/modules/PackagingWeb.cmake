# The web download: cpack in the web build's folder makes a zip of the two pages,
# a short text for their users and the licence (UTF-8, with CR LF line ends, for
# every system's editor).
include(${CMAKE_CURRENT_LIST_DIR}/PackagingSource.cmake)
install(FILES ${PROJECT_BINARY_DIR}/trelvin.html ${PROJECT_BINARY_DIR}/trelvin_check.html DESTINATION .)

function(trelvin_web_text source name)
  file(READ ${source} content)
  string(REPLACE "\n" "\r\n" content "${content}")
  file(WRITE ${PROJECT_BINARY_DIR}/${name} "${content}")
  install(FILES ${PROJECT_BINARY_DIR}/${name} DESTINATION .)
endfunction()
trelvin_web_text(${PROJECT_SOURCE_DIR}/packaging/web-readme.txt README.txt)
trelvin_web_text(${PROJECT_SOURCE_DIR}/LICENSE LICENSE.txt)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME trelvin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME trelvin-${PROJECT_VERSION}-web)
include(CPack)
