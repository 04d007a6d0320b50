# Installing the game like any Linux game: the command pelko100 (which plays in the player's
# own folder), the package files read only, a desktop entry, icons drawn by the game's own
# drawing code, the software-centre entry with screenshots the build takes, the manual page,
# the copyright file and the changelog; and a Debian package of it all.
include(GNUInstallDirs)

# The name software centres know the game by, in reverse-DNS form: the desktop entry and the
# AppStream entry are named after it.
set(PELKO_APP_ID "io.github.pelko100.pelko100" CACHE STRING "Reverse-DNS name of the game's desktop entry")
set(PELKO_RELEASE_DATE "2026-12-12")
set(PELKO_MAINTAINER "The PELKO100 developers <pelko100@users.noreply.github.com>"
    CACHE STRING "The Debian package's Maintainer and the copyright file's contact: a name and an e-mail address")
# Where the screenshots the build takes are published: software centres fetch them from there.
set(PELKO_SCREENSHOT_URL "https://pelko100.github.io/pelko100/screenshots/${PROJECT_VERSION}"
    CACHE STRING "Web folder the AppStream entry's screenshots are published in")
set(PELKO_ICON_SIZES 16 24 32 48 64 128 256)

# The player's folder and the copies in it (plain functions, unit-tested).
add_library(pelko_install STATIC src/install/player_folder.cpp)
target_include_directories(pelko_install PUBLIC src)
# The common helpers hold the safe file access it shares with the game (src/common/safe_files.cpp).
target_link_libraries(pelko_install PUBLIC pelko_common)

# The icons: a planet picture and the ship as the game draws them, drawn for each size, and a
# scalable one.
add_library(pelko_icon_art STATIC tools/icon_art.cpp)
target_include_directories(pelko_icon_art PUBLIC tools)
target_link_libraries(pelko_icon_art PUBLIC PNG::PNG)
add_executable(pelko-icons tools/pelko_icons.cpp)
target_link_libraries(pelko-icons PRIVATE pelko_icon_art)
set(PELKO_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(PELKO_ICON_FILES)
foreach(size IN LISTS PELKO_ICON_SIZES)
  list(APPEND PELKO_ICON_FILES ${PELKO_ICON_DIR}/${size}x${size}/apps/pelko100.png)
endforeach()
list(APPEND PELKO_ICON_FILES ${PELKO_ICON_DIR}/scalable/apps/pelko100.svg)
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
  # The installed command's own answers need the window program's options.
  if(TARGET pelko_tests)
    get_target_property(sources pelko_tests SOURCES)
    list(FILTER sources EXCLUDE REGEX "/tests/install/launcher_command_test.cpp$")
    set_property(TARGET pelko_tests PROPERTY SOURCES ${sources})
  endif()
  return()
endif()

# Where the installed parts go, below the prefix: the places Debian gives a game. The command
# finds the other two from its own place, so the way from its folder to each is built in, not
# the prefix: a prefix moved elsewhere keeps working. (For a prefix whose games folder is not
# on PATH, such as ~/.local, configure with -DPELKO_INSTALL_COMMAND_DIR=bin.)
set(PELKO_INSTALL_COMMAND_DIR games CACHE STRING "Folder of the command pelko100, below the prefix")
set(PELKO_INSTALL_PROGRAM_DIR lib/games/pelko100 CACHE STRING "Folder of PELKO100.EXE, below the prefix")
set(PELKO_INSTALL_DATA_DIR share/games/pelko100 CACHE STRING "Folder of the other package files, below the prefix")
function(pelko_way_from_command dir out)
  file(RELATIVE_PATH way /prefix/${PELKO_INSTALL_COMMAND_DIR} /prefix/${dir})
  set(${out} ${way} PARENT_SCOPE)
endfunction()
pelko_way_from_command(${PELKO_INSTALL_PROGRAM_DIR} PELKO_LAUNCHER_TO_PROGRAM)
pelko_way_from_command(${PELKO_INSTALL_DATA_DIR} PELKO_LAUNCHER_TO_DATA)

add_library(pelko_launcher_text STATIC src/install/launcher_command.cpp)
target_link_libraries(pelko_launcher_text PUBLIC pelko_sdl)
add_executable(pelko100-command app/pelko100_launcher.cpp)
target_link_libraries(pelko100-command PRIVATE pelko_install pelko_launcher_text)
target_compile_definitions(pelko100-command PRIVATE
  PELKO_VERSION="${PROJECT_VERSION}"
  PELKO_LAUNCHER_TO_PROGRAM="${PELKO_LAUNCHER_TO_PROGRAM}"
  PELKO_LAUNCHER_TO_DATA="${PELKO_LAUNCHER_TO_DATA}")
set_target_properties(pelko100-command PROPERTIES OUTPUT_NAME pelko100
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/command)
pelko_strip_keeping_debug(pelko100-command)
if(TARGET pelko_tests)
  target_link_libraries(pelko_tests PRIVATE pelko_launcher_text)
endif()
# The window's class is the desktop entry's name, so that a desktop matches the two.
target_compile_definitions(pelko100 PRIVATE PELKO_APP_ID="${PELKO_APP_ID}")

# The screenshots of the software-centre entry: the title, a system's map and a planet, taken
# from recorded games and shown as the window shows them, for publishing at
# PELKO_SCREENSHOT_URL. Made on demand (the install test asks for them): a change of the data
# file makes the recordings be refused until they are made anew, and that must not stop the
# build that runs the tests which make them.
add_executable(pelko-screenshot tools/pelko_screenshot.cpp)
target_link_libraries(pelko-screenshot PRIVATE pelko_parts PNG::PNG)
set(PELKO_SHOT_DIR ${CMAKE_BINARY_DIR}/screenshots)
set(PELKO_SHOT_REPLAYS ${CMAKE_SOURCE_DIR}/tests/replays)
set(PELKO_SHOTS ${PELKO_SHOT_DIR}/title.png ${PELKO_SHOT_DIR}/map.png ${PELKO_SHOT_DIR}/planet.png)
set(window ${PELKO_SHOT_DIR}/window)
add_custom_command(OUTPUT ${PELKO_SHOTS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${window}
  COMMAND pelko-run --play ${PELKO_SHOT_REPLAYS}/startup_no_tour.rec
          --snap 200:${window}/title.png --snap 450:${window}/map.png > ${window}/lines.txt 2>&1
  COMMAND pelko-run --play ${PELKO_SHOT_REPLAYS}/lost_game_initials.rec
          --snap 870:${window}/planet.png > ${window}/lines.txt 2>&1
  COMMAND pelko-screenshot ${window}/title.png ${PELKO_SHOT_DIR}/title.png 1280 960
  COMMAND pelko-screenshot ${window}/map.png ${PELKO_SHOT_DIR}/map.png 1280 960
  COMMAND pelko-screenshot ${window}/planet.png ${PELKO_SHOT_DIR}/planet.png 1280 960
  WORKING_DIRECTORY ${PELKO_PACKAGE_DIR}
  DEPENDS pelko-run pelko-screenshot ${PELKO_LENGTHS_RECORD}
          ${PELKO_SHOT_REPLAYS}/startup_no_tour.rec ${PELKO_SHOT_REPLAYS}/lost_game_initials.rec
  COMMENT "Taking the screenshots from recorded games")
add_custom_target(pelko_screenshots DEPENDS ${PELKO_SHOTS})

# The desktop files with the version, the names and the folders filled in; the manual page and
# the changelog compressed as Debian keeps them; the copyright file with the licence's text.
set(PELKO_DIST_DIR ${CMAKE_BINARY_DIR}/dist)
configure_file(dist/pelko100.desktop ${PELKO_DIST_DIR}/${PELKO_APP_ID}.desktop @ONLY)
configure_file(dist/pelko100.metainfo.xml.in ${PELKO_DIST_DIR}/${PELKO_APP_ID}.metainfo.xml @ONLY)
configure_file(dist/pelko100.6.in ${PELKO_DIST_DIR}/pelko100.6 @ONLY)
file(READ LICENSE PELKO_LICENSE_TEXT)
# The copyright format's text field: every line indented, an empty line as " ."
string(REGEX REPLACE "\n$" "" PELKO_LICENSE_TEXT "${PELKO_LICENSE_TEXT}")
string(REPLACE "\n\n" "\n.\n" PELKO_LICENSE_TEXT "${PELKO_LICENSE_TEXT}")
string(REPLACE "\n" "\n " PELKO_LICENSE_TEXT " ${PELKO_LICENSE_TEXT}")
configure_file(dist/copyright.in ${PELKO_DIST_DIR}/copyright @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE)
foreach(doc pelko100.6 changelog)
  set(from ${PELKO_DIST_DIR}/${doc})
  if(doc STREQUAL changelog)
    set(from ${CMAKE_SOURCE_DIR}/dist/changelog)
  endif()
  add_custom_command(OUTPUT ${PELKO_DIST_DIR}/${doc}.gz
    COMMAND gzip -9 -n -c ${from} > ${PELKO_DIST_DIR}/${doc}.gz
    DEPENDS ${from}
    COMMENT "Compressing ${doc}")
  list(APPEND PELKO_COMPRESSED_DOCS ${PELKO_DIST_DIR}/${doc}.gz)
endforeach()
add_custom_target(pelko_docs ALL DEPENDS ${PELKO_COMPRESSED_DOCS})

install(TARGETS pelko100-command RUNTIME DESTINATION ${PELKO_INSTALL_COMMAND_DIR})
# The package files exactly as built: PELKO100.EXE carries the lengths of the others (it was
# stripped before they were recorded), so it is installed as a plain file, never stripped
# again; the player's scores are not part of it.
install(PROGRAMS ${PELKO_PACKAGE_DIR}/PELKO100.EXE DESTINATION ${PELKO_INSTALL_PROGRAM_DIR})
install(FILES ${PELKO_PACKAGE_DIR}/PELKO100.DAT ${PELKO_PACKAGE_DIR}/KBDSCAN.COM
              ${PELKO_PACKAGE_DIR}/README.DOX ${PELKO_PACKAGE_DIR}/ORDRFORM.DOX
        DESTINATION ${PELKO_INSTALL_DATA_DIR})
install(FILES ${PELKO_DIST_DIR}/${PELKO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PELKO_DIST_DIR}/${PELKO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PELKO_DIST_DIR}/pelko100.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PELKO_DIST_DIR}/copyright ${PELKO_DIST_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/pelko100)
foreach(size IN LISTS PELKO_ICON_SIZES)
  install(FILES ${PELKO_ICON_DIR}/${size}x${size}/apps/pelko100.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${PELKO_ICON_DIR}/scalable/apps/pelko100.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The Debian package: cpack -G DEB in the build folder. Its dependencies are those of the
# installed programs' libraries, as dpkg-shlibdeps finds them. The programs are stripped
# already (their debug symbols stay in the build, beside them in .debug/).
set(CPACK_PACKAGE_NAME pelko100)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The PELKO100 developers")
set(CPACK_PACKAGE_CONTACT ${PELKO_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${PELKO_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "vector-graphics arcade game: a small ship against gravity")
# Lines of at most 80 characters, as Debian's tools show them.
set(CPACK_PACKAGE_DESCRIPTION
  "A small triangular ship turns, thrusts against gravity, raises its shield,\n"
  "beams up fuel and shoots its way through four systems of four planets\n"
  "guarded by gun bunkers, saucers and hunters. Every player keeps their own\n"
  "high-score table.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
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
