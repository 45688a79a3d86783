# What `cmake --install` puts where, and the Debian package CPack makes of
# it (scripts/package). Paths follow the GNU layout: bin/qxcal,
# share/man/man1/qxcal.1.gz, share/doc/qxcal/.

include(GNUInstallDirs)

# Installing builds nothing: the program and its page are built first, so
# that a package does not wait for the tests.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# The page gzipped, as Debian keeps manual pages; -n leaves out the name and
# time, so the same page always gives the same bytes.
find_program(QXCAL_GZIP gzip REQUIRED)
set(QXCAL_MAN_GZ ${CMAKE_BINARY_DIR}/qxcal.1.gz)
add_custom_command(
  OUTPUT ${QXCAL_MAN_GZ}
  COMMAND ${QXCAL_GZIP} -9 -n -c ${CMAKE_SOURCE_DIR}/docs/qxcal.1 > ${QXCAL_MAN_GZ}
  DEPENDS ${CMAKE_SOURCE_DIR}/docs/qxcal.1
  COMMENT "Compressing the manual page")
add_custom_target(qxcal_manual ALL DEPENDS ${QXCAL_MAN_GZ})

install(TARGETS qxcal RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${QXCAL_MAN_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/LICENSE
              ${CMAKE_SOURCE_DIR}/CHANGELOG.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Debian looks for the licence under this name.
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)
# The README shows them from docs/.
file(GLOB QXCAL_PICTURES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/*.png)
install(FILES ${QXCAL_PICTURES} DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)

set(QXCAL_MAINTAINER "The qxcal developers <qxcal@invalid>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qxcal)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${QXCAL_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen desk calendar for an 80 x 25 terminal")
# CPack puts the summary first and this under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "The QX-Morlan Calendar shows the month of the current date as a boxed grid
with today blinking, the year's eleven holidays for 1992 to 1999, a running
clock and a title heading of your own. One-key commands step through months
and years, set an alarm, find the weekday of any date from 1900 to 1999,
start a screen saver and open a shell.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
# The libraries the program is linked with, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# ALSA is named outright as well: the program opens libasound at run time
# instead of linking it, so dpkg-shlibdeps cannot see it, and without it the
# alarm and the tune are silent.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libasound2")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
