# The web download: a zip of the two pages, a short text for their users and the
# licence.
include(${CMAKE_CURRENT_LIST_DIR}/PackagingZip.cmake)
install(FILES ${PROJECT_BINARY_DIR}/trelvin.html ${PROJECT_BINARY_DIR}/trelvin_check.html DESTINATION .)
trelvin_zip_text(${PROJECT_SOURCE_DIR}/packaging/web-readme.txt README.txt)

set(CPACK_PACKAGE_FILE_NAME trelvin-${PROJECT_VERSION}-web)
include(CPack)
