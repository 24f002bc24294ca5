# The Windows download: a zip of the two programs, a short text for their users
# and the licence.
include(${CMAKE_CURRENT_LIST_DIR}/PackagingZip.cmake)
install(TARGETS trelvin trelvin_check RUNTIME DESTINATION .)
trelvin_zip_text(${PROJECT_SOURCE_DIR}/packaging/windows-readme.txt README.txt)

# Named by the machine the programs are for: x64, or x86 for 32 bits.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(CPACK_PACKAGE_FILE_NAME trelvin-${PROJECT_VERSION}-windows-x86)
else()
  set(CPACK_PACKAGE_FILE_NAME trelvin-${PROJECT_VERSION}-windows-x64)
endif()
set(CPACK_STRIP_FILES ON)
include(CPack)
