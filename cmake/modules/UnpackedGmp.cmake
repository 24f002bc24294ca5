# GMP for a cross machine whose libgmp-dev Debian cannot install beside the build
# machine's own (its libc6 is not the security archive's release): the package's
# files are unpacked into the build folder from the .deb that scripts/packages
# downloads into apt's cache (apt-get download, checked against the archive's
# signed lists as an installation would be), and the model links its static
# libraries. The machine's presets require GMP: without the .deb, the
# configuration fails and says so.
set(TRELVIN_GMP_DEB_FOLDER /var/cache/apt/archives CACHE PATH "Where the target's libgmp-dev .deb is found")
file(GLOB _trelvin_gmp_debs ${TRELVIN_GMP_DEB_FOLDER}/libgmp-dev_*_${TRELVIN_MACHINE_DEBIAN}.deb)
if(_trelvin_gmp_debs)
  list(SORT _trelvin_gmp_debs COMPARE NATURAL)
  list(GET _trelvin_gmp_debs -1 _trelvin_gmp_deb)
  set(_trelvin_gmp_root ${CMAKE_BINARY_DIR}/gmp-${TRELVIN_MACHINE_DEBIAN})
  if(NOT EXISTS ${_trelvin_gmp_root}/usr/lib/${TRELVIN_MACHINE_LIBRARIES}/libgmp.a)
    execute_process(COMMAND dpkg-deb -x ${_trelvin_gmp_deb} ${_trelvin_gmp_root} COMMAND_ERROR_IS_FATAL ANY)
  endif()
  message(STATUS "GMP for ${TRELVIN_MACHINE_DEBIAN}, unpacked from ${_trelvin_gmp_deb}")
  set(GMP_INCLUDE_DIR ${_trelvin_gmp_root}/usr/include/${TRELVIN_MACHINE_LIBRARIES} ${_trelvin_gmp_root}/usr/include)
  set(GMP_LIBRARY ${_trelvin_gmp_root}/usr/lib/${TRELVIN_MACHINE_LIBRARIES}/libgmp.a)
  set(GMPXX_LIBRARY ${_trelvin_gmp_root}/usr/lib/${TRELVIN_MACHINE_LIBRARIES}/libgmpxx.a)
endif()
