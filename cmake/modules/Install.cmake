# Installation into any prefix: cmake --install <build> [--prefix <dir>].
# Included from the top level after the targets trelvin, trelvin_check and
# trelvin-term exist.
include(GNUInstallDirs)

install(TARGETS trelvin trelvin_check trelvin-term
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The installed programs go without the .comment section, the names of the
# compilers that built each object (of the C and C++ libraries too, in the
# static programs): nothing reads it at run time.
if(CMAKE_OBJCOPY)
  install(CODE "
    foreach(program trelvin trelvin_check trelvin-term)
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\"
        COMMAND_ERROR_IS_FATAL ANY)
    endforeach()")
endif()

# The manual pages get the project's version, and go in compressed as Debian and
# man-db expect them; gzip -n keeps the file's name and time out, so every build
# gives the same bytes.
find_program(TRELVIN_GZIP gzip)
set(_trelvin_man_files)
foreach(page IN ITEMS trelvin.1 trelvin_check.1 trelvin-term.1)
  set(configured ${PROJECT_BINARY_DIR}/man/${page})
  configure_file(${PROJECT_SOURCE_DIR}/man/${page} ${configured} @ONLY)
  if(TRELVIN_GZIP)
    add_custom_command(OUTPUT ${configured}.gz
      COMMAND ${TRELVIN_GZIP} -9nkf ${configured}
      DEPENDS ${configured}
      COMMENT "Compressing manual page ${page}"
      VERBATIM)
    list(APPEND _trelvin_man_files ${configured}.gz)
  else()
    list(APPEND _trelvin_man_files ${configured})
  endif()
endforeach()
add_custom_target(trelvin_man_pages ALL DEPENDS ${_trelvin_man_files})
install(FILES ${_trelvin_man_files} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The licence and the changelog (cmake/modules/PackagingDocs.cmake), and the desktop
# entry, which starts the analyser through trelvin-term in a terminal window,
# with its icon.
include(${CMAKE_CURRENT_LIST_DIR}/PackagingDocs.cmake)
if(TRELVIN_GZIP)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/doc/changelog.gz
    COMMAND ${TRELVIN_GZIP} -9nkf ${PROJECT_BINARY_DIR}/doc/changelog
    DEPENDS ${PROJECT_BINARY_DIR}/doc/changelog
    COMMENT "Compressing the changelog"
    VERBATIM)
  add_custom_target(trelvin_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/doc/changelog.gz)
  install(FILES ${PROJECT_BINARY_DIR}/doc/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
else()
  install(FILES ${PROJECT_BINARY_DIR}/doc/changelog DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
install(FILES ${PROJECT_BINARY_DIR}/doc/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/trelvin.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/trelvin.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# lintian's overrides, with their reasons, belong to the system's own tree: to
# the Debian package, and to an installation into /usr.
install(CODE "
  if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
    file(INSTALL \"${PROJECT_SOURCE_DIR}/packaging/lintian-overrides\"
      DESTINATION \"\${CMAKE_INSTALL_PREFIX}/share/lintian/overrides\" RENAME trelvin
      PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()")
