# The Debian package: cpack -G DEB in the build folder (DEB is also the default).
# Included from the top level after cmake/modules/Install.cmake; the package holds what
# cmake --install installs, under /usr.
include(${CMAKE_CURRENT_LIST_DIR}/PackagingSource.cmake)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trelvin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${TRELVIN_PACKAGE_MAINTAINER})
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # trelvin_<version>_<architecture>.deb
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TRELVIN_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "triangle analyser and check for the console, in Russian")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "trelvin asks for the coordinates of three points of the plane and tells whether
they span a triangle, which kind of triangle it is (right-angled, obtuse or
acute) and its three altitudes. trelvin_check asks for the same points and only
says when no triangle can be built from them.
.
Both programs talk Russian in Windows-1251. trelvin-term runs them at a UTF-8
(or any other) terminal, translating between the terminal and the program.")

# The library dependencies come from the binaries themselves (dpkg-shlibdeps,
# in dpkg-dev); without the tool, the libraries they link are named by hand.
# dpkg-shlibdeps reads the build machine's libraries alone: a package for 64-bit
# or 32-bit ARM, 32-bit x86 or s390x names its own. Its programs are static and
# need none; trelvin-term links the C library, libstdc++ and libgcc_s, at the
# least versions of the symbols it uses: GLIBC_2.34 (its package test checks that
# one), GLIBCXX_3.4.26 (GCC 9).
find_program(TRELVIN_DPKG_SHLIBDEPS dpkg-shlibdeps)
# A cross-build's package is for the Debian architecture of its machine.
if(CMAKE_CROSSCOMPILING AND TRELVIN_MACHINE_DEBIAN)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${TRELVIN_MACHINE_DEBIAN})
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= 2.34), libgcc-s1 (>= 3.0), libstdc++6 (>= 9)")
elseif(TRELVIN_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libgcc-s1, libstdc++6")
endif()

# trelvin-term is built with Debian's hardening flags for the package's
# architecture (dpkg-buildflags, in dpkg-dev), all of them (bindnow too), but
# for the optimisation and debug options, which the build type sets, and the
# file prefix map, which names the build folder (the top level maps it out). A
# debug build goes without the compile flags: _FORTIFY_SOURCE needs the
# optimiser. The static programs keep their own flags.
find_program(TRELVIN_DPKG_BUILDFLAGS dpkg-buildflags)
if(TRELVIN_DPKG_BUILDFLAGS)
  set(_trelvin_buildflags_env DEB_BUILD_MAINT_OPTIONS=hardening=+all)
  if(CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
    list(APPEND _trelvin_buildflags_env DEB_HOST_ARCH=${CPACK_DEBIAN_PACKAGE_ARCHITECTURE})
  endif()
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env ${_trelvin_buildflags_env}
        ${TRELVIN_DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^(-g.*|-O.*|-ffile-prefix-map=.*|-fdebug-prefix-map=.*)$")
    set(_trelvin_${kind} ${flags})
  endforeach()
  foreach(target trelvin-term trelvin_term_recoder)
    target_compile_options(${target} PRIVATE
      $<$<NOT:$<CONFIG:Debug>>:${_trelvin_CPPFLAGS};${_trelvin_CXXFLAGS}>)
  endforeach()
  target_link_options(trelvin-term PRIVATE ${_trelvin_LDFLAGS})
endif()

# The package's folders are open to all whatever the umask of the one who
# packages (the installation makes them with mkdir, which the umask narrows).
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackagingFolders.cmake)

include(CPack)
