# Run by cpack on the installed tree before it packs it (CPACK_PRE_BUILD_SCRIPTS):
# every folder gets rwxr-xr-x.
file(GLOB_RECURSE _trelvin_folders LIST_DIRECTORIES true ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*)
foreach(folder IN LISTS _trelvin_folders)
  if(IS_DIRECTORY ${folder})
    file(CHMOD ${folder} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
      WORLD_READ WORLD_EXECUTE)
  endif()
endforeach()
