# Installation into any prefix: cmake --install <build> [--prefix <dir>].
# Included from the top level after the targets trelvin, trelvin_check and
# trelvin-term exist.
include(GNUInstallDirs)

install(TARGETS trelvin trelvin_check trelvin-term
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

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
