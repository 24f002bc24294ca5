# The documents that every installation carries in share/doc/trelvin: the
# licence as Debian's machine-readable copyright file, and a Debian changelog
# made from NEWS.md. Included from cmake/modules/Install.cmake.
set(TRELVIN_PACKAGE_MAINTAINER "Trelvin maintainers <maintainers@trelvin.invalid>"
  CACHE STRING "Maintainer field of the Debian package and of its changelog's entries")

# copyright: the MIT licence of LICENSE, which Debian calls Expat, in the
# copyright format 1.0 (a continuation line starts with a space, an empty one is
# " .").
file(READ ${PROJECT_SOURCE_DIR}/LICENSE _trelvin_licence)
if(NOT _trelvin_licence MATCHES "\nCopyright \\(c\\) ([^\n]+)\n\n(.*)$")
  message(FATAL_ERROR "LICENSE has no line \"Copyright (c) YEAR HOLDER\" before the licence's terms")
endif()
set(_trelvin_holder "${CMAKE_MATCH_1}")
string(STRIP "${CMAKE_MATCH_2}" _trelvin_terms)
string(REPLACE "\n" "\n " _trelvin_terms " ${_trelvin_terms}")
string(REPLACE "\n \n" "\n .\n" _trelvin_terms "${_trelvin_terms}")
# (Written through a copy, which leaves the file and its time alone when the
# text is the same.)
function(trelvin_write_text path text)
  file(WRITE ${path}.new "${text}")
  configure_file(${path}.new ${path} COPYONLY)
endfunction()
trelvin_write_text(${PROJECT_BINARY_DIR}/doc/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: trelvin

Files: *
Copyright: ${_trelvin_holder}
License: Expat
${_trelvin_terms}
")

# changelog: each "## VERSION (YYYY-MM-DD)" of NEWS.md gives an entry, each
# "- " item a "  * " line and its indented continuation lines "    " ones. The
# newest entry's version must be the project's: the version lives in
# CMakeLists.txt alone, and NEWS.md is checked against it here.
file(READ ${PROJECT_SOURCE_DIR}/NEWS.md _trelvin_news)
string(REPLACE ";" "<semicolon>" _trelvin_news "${_trelvin_news}")
string(REPLACE "`" "" _trelvin_news "${_trelvin_news}")
string(REPLACE "\n" ";" _trelvin_news "${_trelvin_news}")
set(_trelvin_changelog "")
set(_trelvin_trailer "")
set(_trelvin_newest "")
# The day of the week of a date (Sakamoto's method), as Debian's dates name it.
set(_trelvin_month_offsets 0 3 2 5 0 3 5 1 4 6 2 4)
set(_trelvin_month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(_trelvin_day_names Sun Mon Tue Wed Thu Fri Sat)
foreach(line IN LISTS _trelvin_news)
  if(line MATCHES "^## ([0-9][0-9.]*) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\\)$")
    set(version ${CMAKE_MATCH_1})
    set(day ${CMAKE_MATCH_4})
    math(EXPR year "${CMAKE_MATCH_2}")
    math(EXPR month "${CMAKE_MATCH_3}")
    math(EXPR month_index "${month} - 1")
    list(GET _trelvin_month_offsets ${month_index} offset)
    list(GET _trelvin_month_names ${month_index} month_name)
    set(y ${year})
    if(month LESS 3)
      math(EXPR y "${y} - 1")
    endif()
    math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
    list(GET _trelvin_day_names ${weekday} day_name)
    if(_trelvin_newest STREQUAL "")
      set(_trelvin_newest ${version})
    endif()
    string(APPEND _trelvin_changelog "${_trelvin_trailer}trelvin (${version}) unstable; urgency=medium\n\n")
    set(_trelvin_trailer
      "\n -- ${TRELVIN_PACKAGE_MAINTAINER}  ${day_name}, ${day} ${month_name} ${year} 00:00:00 +0000\n\n")
  elseif(line MATCHES "^## ")
    message(FATAL_ERROR "NEWS.md: a heading that is not \"## VERSION (YYYY-MM-DD)\": ${line}")
  elseif(NOT _trelvin_newest STREQUAL "" AND line MATCHES "^- (.*)$")
    string(APPEND _trelvin_changelog "  * ${CMAKE_MATCH_1}\n")
  elseif(NOT _trelvin_newest STREQUAL "" AND line MATCHES "^  +(.*)$")
    string(APPEND _trelvin_changelog "    ${CMAKE_MATCH_1}\n")
  endif()
endforeach()
if(NOT _trelvin_newest STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "NEWS.md's newest release is '${_trelvin_newest}', the project's version ${PROJECT_VERSION}")
endif()
string(REGEX REPLACE "\n\n$" "\n" _trelvin_trailer "${_trelvin_trailer}")
string(APPEND _trelvin_changelog "${_trelvin_trailer}")
string(REPLACE "<semicolon>" ";" _trelvin_changelog "${_trelvin_changelog}")
trelvin_write_text(${PROJECT_BINARY_DIR}/doc/changelog "${_trelvin_changelog}")
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/NEWS.md)
