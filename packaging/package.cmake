# `make install` and `make deb`: the program, its manual page and its documents. The program
# carries its data, help texts and fonts inside it, so nothing else is installed beside it.
include(GNUInstallDirs)
# Installing (and packaging) needs the program and its manual page, not the tests.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# The manual page: its text with the command line's table, dated by the changelog's latest entry.
file(STRINGS ${CMAKE_SOURCE_DIR}/packaging/changelog pn_release REGEX "^ -- " LIMIT_COUNT 1)
string(REGEX MATCH "[A-Z][a-z][a-z], ([0-9][0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9])"
       pn_release "${pn_release}")
if(NOT pn_release)
  message(FATAL_ERROR "packaging/changelog: no entry trailer with an RFC 2822 date")
endif()
set(pn_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND pn_months "${CMAKE_MATCH_2}" pn_month)
math(EXPR pn_month "${pn_month} + 1" OUTPUT_FORMAT DECIMAL)
if(pn_month LESS 10)
  set(pn_month 0${pn_month})
endif()
set(PN_RELEASE_DATE ${CMAKE_MATCH_3}-${pn_month}-${CMAKE_MATCH_1})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog)
set(PN_MANUAL_PAGE ${CMAKE_BINARY_DIR}/pennantry.1)
add_custom_command(
  OUTPUT ${PN_MANUAL_PAGE}
  COMMAND pennantry_manual_page ${CMAKE_SOURCE_DIR}/docs/pennantry.1.in ${PN_MANUAL_PAGE}
          ${PROJECT_VERSION} ${PN_RELEASE_DATE}
  DEPENDS pennantry_manual_page ${CMAKE_SOURCE_DIR}/docs/pennantry.1.in
  COMMENT "Writing the manual page"
  VERBATIM)
add_custom_target(manual_page ALL DEPENDS ${PN_MANUAL_PAGE})

install(TARGETS pennantry RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PN_MANUAL_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES README.md docs/ARCHITECTURE.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package: the install rules above under /usr, the shared libraries' packages found
# by dpkg-shlibdeps, CUPS's lp (run, not linked) named by hand. What Debian's policy adds to a
# package (the changelog, the copyright file, a compressed manual page) the pre-build step puts in.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pennantry)
set(CPACK_PACKAGE_CONTACT "Pennantry maintainers <maintainers@users.noreply.c-seed-18a5e746.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "league manager for a head-to-head points fantasy baseball league")
set(CPACK_PACKAGE_DESCRIPTION "Pennantry keeps a head-to-head points fantasy baseball league for its
commissioner, run full-screen in a terminal: franchises, rosters and lineups,
the draft, the weekly statistics and scoring, standings, playoffs and printed
reports.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PENNANTRY_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/packaging/debian_files.cmake)
include(CPack)
