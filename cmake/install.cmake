# What `cmake --install` puts where, which is what the Debian package holds
# (debian/, scripts/package). Paths follow the GNU layout: bin/qxcal,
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

install(TARGETS qxcal RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The installed program is stripped as Debian strips it: no symbols, no
# compiler notes; build/qxcal keeps its debugging information. The Debian
# package's build leaves it to dh_strip, which keeps the symbols in
# qxcal-dbgsym.
option(QXCAL_INSTALL_STRIP "Strip the program cmake --install installs" ON)
if(QXCAL_INSTALL_STRIP)
  install(CODE "
    set(qxcal_installed \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/qxcal\")
    message(STATUS \"Stripping: \${qxcal_installed}\")
    execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded --remove-section=.comment
                            --remove-section=.note \"\${qxcal_installed}\" COMMAND_ERROR_IS_FATAL ANY)
  ")
endif()
install(FILES ${QXCAL_MAN_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/CHANGELOG.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The licence in the machine-readable form Debian reads, which holds the
# whole text: LICENSE beside it would say it twice. The Debian changelog is
# debhelper's to install.
install(FILES ${CMAKE_SOURCE_DIR}/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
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
