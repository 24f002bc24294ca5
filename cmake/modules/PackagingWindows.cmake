# The Windows download: cpack in the build folder makes a zip of the two
# programs, a short text for their users and the licence (UTF-8, with CR LF
# line ends as Windows editors expect).
include(${CMAKE_CURRENT_LIST_DIR}/PackagingSource.cmake)
install(TARGETS trelvin trelvin_check RUNTIME DESTINATION .)

function(trelvin_windows_text source name)
  file(READ ${source} content)
  string(REPLACE "\n" "\r\n" content "${content}")
  file(WRITE ${PROJECT_BINARY_DIR}/${name} "${content}")
  install(FILES ${PROJECT_BINARY_DIR}/${name} DESTINATION .)
endfunction()
trelvin_windows_text(${PROJECT_SOURCE_DIR}/packaging/windows-readme.txt README.txt)
trelvin_windows_text(${PROJECT_SOURCE_DIR}/LICENSE LICENSE.txt)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME trelvin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# Named by the machine the programs are for: x64, or x86 for 32 bits.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(CPACK_PACKAGE_FILE_NAME trelvin-${PROJECT_VERSION}-windows-x86)
else()
  set(CPACK_PACKAGE_FILE_NAME trelvin-${PROJECT_VERSION}-windows-x64)
endif()
set(CPACK_STRIP_FILES ON)
include(CPack)
