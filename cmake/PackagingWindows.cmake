# The Windows download: cpack in the build folder makes a zip of the two
# programs and a short text for their users (UTF-8, with CR LF line ends as
# Windows editors expect).
install(TARGETS trelvin trelvin_check RUNTIME DESTINATION .)

file(READ ${CMAKE_CURRENT_LIST_DIR}/windows-readme.txt TRELVIN_WINDOWS_README)
string(REPLACE "\n" "\r\n" TRELVIN_WINDOWS_README "${TRELVIN_WINDOWS_README}")
file(WRITE ${PROJECT_BINARY_DIR}/README.txt "${TRELVIN_WINDOWS_README}")
install(FILES ${PROJECT_BINARY_DIR}/README.txt DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME trelvin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME trelvin-${PROJECT_VERSION}-windows-x64)
set(CPACK_STRIP_FILES ON)
include(CPack)
