# Installing the game like any Linux game: the command pelko100 (which plays in the player's
# own folder), the package files read only, a desktop entry, icons drawn by the game's own
# drawing code, the software-centre entry and the manual page; and a Debian package of it all.
include(GNUInstallDirs)

# The name software centres know the game by, in reverse-DNS form: the desktop entry and the
# AppStream entry are named after it.
set(PELKO_APP_ID "io.github.pelko100.pelko100" CACHE STRING "Reverse-DNS name of the game's desktop entry")
set(PELKO_RELEASE_DATE "2026-12-12")
set(PELKO_ICON_SIZES 16 24 32 48 64 128 256)

# The player's folder and the copies in it (plain functions, unit-tested).
add_library(pelko_install STATIC src/install/player_folder.cpp)
target_include_directories(pelko_install PUBLIC src)
# The common helpers hold the safe file access it shares with the game (src/common/safe_files.cpp).
target_link_libraries(pelko_install PUBLIC pelko_common)

# The icons: a planet picture and the ship as the game draws them, scaled to each size.
add_library(pelko_icon_art STATIC tools/icon_art.cpp)
target_include_directories(pelko_icon_art PUBLIC tools)
target_link_libraries(pelko_icon_art PUBLIC pelko pelko_headless)
add_executable(pelko-icons tools/pelko_icons.cpp)
target_link_libraries(pelko-icons PRIVATE pelko_icon_art)
set(PELKO_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(PELKO_ICON_FILES)
foreach(size IN LISTS PELKO_ICON_SIZES)
  list(APPEND PELKO_ICON_FILES ${PELKO_ICON_DIR}/${size}x${size}/apps/pelko100.png)
endforeach()
add_custom_command(OUTPUT ${PELKO_ICON_FILES}
  COMMAND pelko-icons ${PELKO_ICON_DIR} ${PELKO_ICON_SIZES}
  DEPENDS pelko-icons
  COMMENT "Drawing the icons"
  VERBATIM)
add_custom_target(pelko_icons ALL DEPENDS ${PELKO_ICON_FILES})

if(TARGET pelko_tests)
  target_link_libraries(pelko_tests PRIVATE pelko_install pelko_icon_art)
  if(TARGET pelko100)
    # The window icon compiled into PELKO100.EXE, checked against the installed icons' art.
    target_sources(pelko_tests PRIVATE ${PELKO_WINDOW_ICON})
    target_include_directories(pelko_tests PRIVATE ${CMAKE_BINARY_DIR}/generated)
  endif()
endif()

# Nothing is installed without the window program (the configure step said why).
if(NOT TARGET pelko100)
  return()
endif()

# The command finds the installed package from its own place, so the way from the one folder to
# the other is built in, not the prefix: a prefix moved elsewhere keeps working.
set(PELKO_PACKAGE_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/pelko100)
file(RELATIVE_PATH PELKO_LAUNCHER_TO_PACKAGE ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/pelko100)
add_executable(pelko100-command app/pelko100_launcher.cpp)
target_link_libraries(pelko100-command PRIVATE pelko_install)
target_compile_definitions(pelko100-command PRIVATE
  PELKO_VERSION="${PROJECT_VERSION}"
  PELKO_LAUNCHER_TO_PACKAGE="${PELKO_LAUNCHER_TO_PACKAGE}")
set_target_properties(pelko100-command PROPERTIES OUTPUT_NAME pelko100
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/command)

# The desktop files with the version and the folders filled in; the manual page compressed as
# Debian keeps them.
set(PELKO_DIST_DIR ${CMAKE_BINARY_DIR}/dist)
configure_file(dist/pelko100.desktop ${PELKO_DIST_DIR}/${PELKO_APP_ID}.desktop COPYONLY)
configure_file(dist/pelko100.metainfo.xml.in ${PELKO_DIST_DIR}/${PELKO_APP_ID}.metainfo.xml @ONLY)
configure_file(dist/pelko100.6.in ${PELKO_DIST_DIR}/pelko100.6 @ONLY)
add_custom_command(OUTPUT ${PELKO_DIST_DIR}/pelko100.6.gz
  COMMAND gzip -9 -n -c ${PELKO_DIST_DIR}/pelko100.6 > ${PELKO_DIST_DIR}/pelko100.6.gz
  DEPENDS ${PELKO_DIST_DIR}/pelko100.6
  COMMENT "Compressing the manual page")
add_custom_target(pelko_manual ALL DEPENDS ${PELKO_DIST_DIR}/pelko100.6.gz)

install(TARGETS pelko100-command RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The package files exactly as built: PELKO100.EXE carries the lengths of the others, so it is
# installed as a plain file (never stripped), and the player's scores are not part of it.
install(PROGRAMS ${PELKO_PACKAGE_DIR}/PELKO100.EXE DESTINATION ${PELKO_PACKAGE_INSTALL_DIR})
install(FILES ${PELKO_PACKAGE_DIR}/PELKO100.DAT ${PELKO_PACKAGE_DIR}/KBDSCAN.COM
              ${PELKO_PACKAGE_DIR}/README.DOX ${PELKO_PACKAGE_DIR}/ORDRFORM.DOX
        DESTINATION ${PELKO_PACKAGE_INSTALL_DIR})
install(FILES ${PELKO_DIST_DIR}/${PELKO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PELKO_DIST_DIR}/${PELKO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PELKO_DIST_DIR}/pelko100.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
foreach(size IN LISTS PELKO_ICON_SIZES)
  install(FILES ${PELKO_ICON_DIR}/${size}x${size}/apps/pelko100.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The Debian package: cpack -G DEB in the build folder. Its dependencies are those of the
# installed programs' libraries, as dpkg-shlibdeps finds them.
set(CPACK_PACKAGE_NAME pelko100)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The PELKO100 developers")
set(CPACK_PACKAGE_CONTACT "The PELKO100 developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "vector-graphics arcade game: a small ship against gravity")
set(CPACK_PACKAGE_DESCRIPTION
  "A small triangular ship turns, thrusts against gravity, raises its shield, beams up fuel\n"
  "and shoots its way through four systems of four planets. Every player keeps their own\n"
  "high-score table.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Strips the command only: PELKO100.EXE is installed as a plain file and keeps its length.
set(CPACK_STRIP_FILES TRUE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
include(CPack)

# The installed game, checked in a temporary prefix: files and permissions, the desktop entry
# and AppStream entry, the Debian package, and the player's folder made by a real start.
if(TARGET pelko_tests AND NOT PELKO_SANITIZE)
  add_test(NAME install.InstalledGame
           COMMAND ${CMAKE_SOURCE_DIR}/tests/install/install_test.sh ${CMAKE_BINARY_DIR} ${PROJECT_VERSION}
                   ${PELKO_APP_ID})
  # Alone: other tests read the build's package folder and run the game there while it is installed.
  set_tests_properties(install.InstalledGame PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE)
endif()
