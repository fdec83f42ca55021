# What an install puts where, and the Debian package (make package).
#
# One build serves two layouts:
#   - `cmake --install` (make install PREFIX=...): the executables in bin/ and the manual pages as
#     they are in share/man/man6;
#   - the component `deb`, which only the package installs: the executables in games/ (the Debian
#     place for games), the manual pages compressed with gzip -9n, the machine-readable copyright
#     file and both changelogs in share/doc/tarvino.
# CPack packs the component `deb` alone into tarvino_<version>-<revision>_<arch>.deb.

set(TARVINO_PROGRAMS tarvino tarvino-diag tarvino-sila)
set(TARVINO_MAN_PAGES tarvino.6 tarvino-diag.6 tarvino-sila.6)
# The month the pages were last revised, shown in their footers.
set(TARVINO_MAN_DATE "December 2026")

# Whatever the installing user's umask: directories 0755, as a package must have them.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The pages with the version filled in; the documentation test reads them here.
set(TARVINO_MAN_DIR ${PROJECT_BINARY_DIR}/man)
foreach(page IN LISTS TARVINO_MAN_PAGES)
  configure_file(${PROJECT_SOURCE_DIR}/man/${page}.in ${TARVINO_MAN_DIR}/${page} @ONLY)
endforeach()

install(TARGETS ${TARVINO_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
list(TRANSFORM TARVINO_MAN_PAGES PREPEND ${TARVINO_MAN_DIR}/ OUTPUT_VARIABLE _man_files)
install(FILES ${_man_files} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

if(NOT UNIX OR APPLE)
  return()
endif()
find_program(TARVINO_GZIP gzip)
if(NOT TARVINO_GZIP)
  message(STATUS "gzip not found: no Debian package")
  return()
endif()

# The Debian revision: 1 for the first package of an upstream version.
set(TARVINO_DEB_REVISION 1)
set(TARVINO_DEB_VERSION ${PROJECT_VERSION}-${TARVINO_DEB_REVISION})
set(TARVINO_DEB_MAINTAINER "The Tarvino developers <tarvino@example.org>"
    CACHE STRING "The Maintainer field of the Debian package")

# The Debian changelog must open with the package's own version: warn at once when a new version
# has no entry yet (the package test fails on it).
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/debian/changelog _changelog_top LIMIT_COUNT 1)
if(NOT _changelog_top MATCHES "^tarvino \\(${TARVINO_DEB_VERSION}\\) ")
  message(WARNING "packaging/debian/changelog does not begin with version ${TARVINO_DEB_VERSION}")
endif()

# gzip -n: no name and no time stamp in the header, so the same page gives the same bytes.
set(_deb_dir ${PROJECT_BINARY_DIR}/deb)
set(_deb_outputs)
function(tarvino_deb_gzip source target)
  add_custom_command(
    OUTPUT ${_deb_dir}/${target}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${_deb_dir}/${target}
    COMMAND ${TARVINO_GZIP} -9nf ${_deb_dir}/${target}
    DEPENDS ${source}
    VERBATIM)
  set(_deb_outputs ${_deb_outputs} ${_deb_dir}/${target}.gz PARENT_SCOPE)
endfunction()
foreach(page IN LISTS TARVINO_MAN_PAGES)
  tarvino_deb_gzip(${TARVINO_MAN_DIR}/${page} ${page})
endforeach()
tarvino_deb_gzip(${PROJECT_SOURCE_DIR}/packaging/debian/changelog changelog.Debian)
tarvino_deb_gzip(${PROJECT_SOURCE_DIR}/CHANGELOG.md changelog)
add_custom_target(tarvino-deb-files ALL DEPENDS ${_deb_outputs})

set(_deb_doc share/doc/tarvino)
install(TARGETS ${TARVINO_PROGRAMS} RUNTIME DESTINATION games COMPONENT deb EXCLUDE_FROM_ALL)
list(TRANSFORM TARVINO_MAN_PAGES PREPEND ${_deb_dir}/ OUTPUT_VARIABLE _deb_man)
list(TRANSFORM _deb_man APPEND .gz)
install(FILES ${_deb_man} DESTINATION share/man/man6 COMPONENT deb EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/debian/copyright ${_deb_dir}/changelog.Debian.gz
              ${_deb_dir}/changelog.gz
        DESTINATION ${_deb_doc} COMPONENT deb EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_SOURCE_GENERATOR "")
# Only the component `deb`, as one package with no component suffix in its name.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};deb;/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_NAME tarvino)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${TARVINO_DEB_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "dice game for one player against the computer, in a text terminal")
# One paragraph, in lines short enough for a package manager's window.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Tarvino is a game of six dice for one human against the computer, played"
  "in a text terminal; its screens are in Czech without diacritics. Each"
  "throw scores by a fixed table (a straight, three pairs, three to six of a"
  "kind, single ones and fives); a turn banks only from 350 points, and the"
  "first side to reach 10 000 wins. The computer plays by a visible rule: it"
  "weighs every combination by the exact chance that the dice it leaves free"
  "will score, and an analysis screen shows the reasoning behind each of its"
  "decisions. The package also holds tarvino-diag, diagnostic scenarios of"
  "the dice and the engine, and tarvino-sila, an exact report of how strong"
  "the computer's strategy is.")
set(CPACK_STRIP_FILES ON)
# Stripped as Debian strips: without the compilers' .comment notes either.
set(CPACK_TARVINO_STRIP "${CMAKE_STRIP}")
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/DebianStrip.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${TARVINO_DEB_REVISION})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TARVINO_DEB_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Depends field from the libraries the executables link (dpkg-shlibdeps, from dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
