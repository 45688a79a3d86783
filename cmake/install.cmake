# What `cmake --install` puts where, and the Debian package CPack makes of
# it (scripts/package). Paths follow the GNU layout: bin/qxcal,
# share/man/man1/qxcal.1.gz, share/doc/qxcal/, the desktop entry and its
# icon, and the bash completion where bash-completion looks for it.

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

# The Maintainer field and the name in the Debian changelog: whoever makes
# the package sets it (-DQXCAL_MAINTAINER="Name <address>"), or it is taken
# from DEBFULLNAME and DEBEMAIL as Debian's own tools take it.
if(DEFINED ENV{DEBEMAIL} AND NOT "$ENV{DEBEMAIL}" STREQUAL "")
  if(DEFINED ENV{DEBFULLNAME} AND NOT "$ENV{DEBFULLNAME}" STREQUAL "")
    set(QXCAL_DEFAULT_MAINTAINER "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
  else()
    set(QXCAL_DEFAULT_MAINTAINER "qxcal packager <$ENV{DEBEMAIL}>")
  endif()
else()
  set(QXCAL_DEFAULT_MAINTAINER "The qxcal developers <qxcal@example.org>")
endif()
# Build directories made before kept an address lintian refuses.
if(QXCAL_MAINTAINER STREQUAL "The qxcal developers <qxcal@invalid>")
  unset(QXCAL_MAINTAINER CACHE)
endif()
set(QXCAL_MAINTAINER "${QXCAL_DEFAULT_MAINTAINER}"
    CACHE STRING "The Maintainer field of the Debian package, as Name <address>")
# The day this version was released, as the Debian changelog writes it.
set(QXCAL_RELEASE_DATE "Fri, 25 Dec 2026 12:00:00 +0000")

install(TARGETS qxcal RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The installed program is stripped as Debian strips it: no symbols, no
# compiler notes; build/qxcal keeps its debugging information.
install(CODE "
  set(qxcal_installed \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/qxcal\")
  message(STATUS \"Stripping: \${qxcal_installed}\")
  execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded --remove-section=.comment
                          --remove-section=.note \"\${qxcal_installed}\" COMMAND_ERROR_IS_FATAL ANY)
")
install(FILES ${QXCAL_MAN_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/CHANGELOG.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The licence in the machine-readable form Debian reads, which holds the
# whole text: LICENSE beside it would say it twice.
install(FILES ${CMAKE_SOURCE_DIR}/cmake/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The Debian changelog of this version, compressed as the manual page is.
configure_file(${CMAKE_SOURCE_DIR}/cmake/debian/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
set(QXCAL_CHANGELOG_GZ ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(
  OUTPUT ${QXCAL_CHANGELOG_GZ}
  COMMAND ${QXCAL_GZIP} -9 -n -c ${CMAKE_BINARY_DIR}/changelog > ${QXCAL_CHANGELOG_GZ}
  DEPENDS ${CMAKE_BINARY_DIR}/changelog
  COMMENT "Compressing the Debian changelog")
add_custom_target(qxcal_changelog ALL DEPENDS ${QXCAL_CHANGELOG_GZ})
# scripts/package builds the page; the changelog comes with it.
add_dependencies(qxcal_manual qxcal_changelog)
install(FILES ${QXCAL_CHANGELOG_GZ} DESTINATION ${CMAKE_INSTALL_DOCDIR})
# A desktop's menu starts it in a terminal, under the icon drawn from its
# month grid (scripts/screenshots makes it); bash completes its options.
install(FILES ${CMAKE_SOURCE_DIR}/data/qxcal.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/data/qxcal.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
install(FILES ${CMAKE_SOURCE_DIR}/data/qxcal.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME qxcal)
# The README shows them from docs/.
file(GLOB QXCAL_PICTURES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/*.png)
install(FILES ${QXCAL_PICTURES} DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)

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
# The libraries the program is linked with, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# ALSA is named outright as well: the program opens libasound at run time
# instead of linking it, so dpkg-shlibdeps cannot see it, and without it the
# alarm and the tune are silent.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libasound2")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
