# What an install holds besides the programs (their rules sit beside their targets): the packaged
# data under share/glumhop, which the program finds from its own path (platform/ProgramFolder.h),
# so an installed copy needs nothing of the build tree; the desktop entry, the icons, the
# AppStream metadata and the manual page. `cpack -G DEB` packages the same install for /usr.
set(GLUMHOP_APP_ID io.github.glumhop.Glumhop)
# The day PROJECT_VERSION was released, for the AppStream metadata: change the two together.
set(GLUMHOP_RELEASE_DATE 2026-12-25)
set(GLUMHOP_PACKAGE_MAINTAINER "The Glumhop developers <glumhop@example.org>"
    CACHE STRING "Maintainer of the Debian package (Name <address>)")

set(glumhop_share ${CMAKE_INSTALL_DATADIR}/glumhop)
# From the source, not the build tree's copy: a table removed from the source must not linger in
# an install (the game refuses a tables folder with a file too many).
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/tables/ DESTINATION ${glumhop_share}/tables
        FILES_MATCHING PATTERN "*.json")

if(GLUMHOP_BUILD_WINDOW)
  # Drawn and synthesised at build time; the stamps only tell the build they are done.
  install(DIRECTORY ${CMAKE_BINARY_DIR}/content/art/ DESTINATION ${glumhop_share}/art
          PATTERN ".drawn" EXCLUDE)
  install(DIRECTORY ${CMAKE_BINARY_DIR}/content/sounds/ DESTINATION ${glumhop_share}/sounds
          PATTERN ".made" EXCLUDE)

  # The desktop's side of the window: menu entry, icons, software-centre metadata.
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/${GLUMHOP_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  foreach(size 48 128 256 512)
    install(FILES ${CMAKE_BINARY_DIR}/content/art/icons/glumhop-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${GLUMHOP_APP_ID}.png)
  endforeach()
  configure_file(${CMAKE_SOURCE_DIR}/packaging/${GLUMHOP_APP_ID}.metainfo.xml.in
                 ${CMAKE_BINARY_DIR}/packaging/${GLUMHOP_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/${GLUMHOP_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

# Where Debian looks for a package's terms.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/glumhop)

configure_file(${CMAKE_SOURCE_DIR}/packaging/glumhop.6.in ${CMAKE_BINARY_DIR}/packaging/glumhop.6
               @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/glumhop.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The Debian package: glumhop_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME glumhop)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Glumhop developers")
set(CPACK_PACKAGE_CONTACT "${GLUMHOP_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "portrait arcade climbing game")
# One string (a list would lose its semicolons), lines under 80 columns for dpkg.
set(CPACK_PACKAGE_DESCRIPTION "Hop up three lanes of footholds while the camera climbs and the dead
zone below chases you. Footholds that burn, grow thorns or break,
springs, trampolines, jetpacks and magnets change the climb from stage
to stage, and coins buy new characters in the shop. Plays with the
mouse, the keyboard alone or a game controller.
.
Also includes glumhop-save, which shows, exports and imports the
player's record, and glumhop-tables, which checks the game's tables.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${GLUMHOP_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The shared libraries (SDL2 and its helpers, fontconfig, ...) come from dpkg-shlibdeps; the fonts
# the labels are drawn in are found at run time through fontconfig, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libcurl is opened at run time, so dpkg-shlibdeps does not see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libcurl4")
# Korean captions only; the rest of the game reads without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-nanum")
include(CPack)
