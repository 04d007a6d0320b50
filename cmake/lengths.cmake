# The lengths the package files must have. After the package's program is linked, and whenever
# a package file changes, pelko-stamp-lengths writes the lengths of the program, the data file,
# the read-me and the order form into the program's length slot. pelko-run checks a package
# against the slot of the package's program built beside it.
add_executable(pelko-stamp-lengths tools/stamp_lengths.cpp src/shell/length_slot.cpp)
target_include_directories(pelko-stamp-lengths PRIVATE src)

# The installed programs are stripped right after linking, so that the lengths recorded are
# those of the stripped PELKO100.EXE and the program that is installed is the one the lengths
# were recorded for. Where the build has debug information it is kept beside the program, in
# .debug/NAME.debug, which a debugger finds through the link the program carries to it. The
# sanitizer and fuzzing builds keep everything in place, for their reports.
function(pelko_strip_keeping_debug target)
  if(PELKO_SANITIZE OR PELKO_FUZZ OR NOT CMAKE_STRIP OR NOT CMAKE_OBJCOPY)
    return()
  endif()
  set(program $<TARGET_FILE:${target}>)
  set(debug $<TARGET_FILE_DIR:${target}>/.debug/$<TARGET_FILE_NAME:${target}>.debug)
  if(CMAKE_BUILD_TYPE MATCHES "^(Debug|RelWithDebInfo)$")
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E make_directory $<TARGET_FILE_DIR:${target}>/.debug
      COMMAND ${CMAKE_OBJCOPY} --only-keep-debug ${program} ${debug}
      COMMAND ${CMAKE_STRIP} --remove-section=.comment --remove-section=.note ${program}
      COMMAND ${CMAKE_OBJCOPY} --add-gnu-debuglink=${debug} ${program}
      COMMENT "Stripping $<TARGET_FILE_NAME:${target}>, its debug symbols kept in .debug/"
      VERBATIM)
  else()
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_STRIP} --remove-section=.comment --remove-section=.note ${program}
      COMMENT "Stripping $<TARGET_FILE_NAME:${target}>"
      VERBATIM)
  endif()
endfunction()

# The package's program is PELKO100.EXE, the window program. A build without it (no SDL2) puts
# the headless game in its place: pelko-run, copied in as PELKO100.EXE and stamped the same
# way, so that the package check, the harness and every recorded game work as in a full build.
# Such a package is for the tests, not for players: nothing of it is installed.
set(PELKO_PACKAGE_PROGRAM ${PELKO_PACKAGE_DIR}/PELKO100.EXE)
if(TARGET pelko100)
  pelko_strip_keeping_debug(pelko100)
  set(PELKO_PROGRAM_DEPENDS pelko100)
else()
  add_custom_command(OUTPUT ${PELKO_PACKAGE_PROGRAM}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:pelko-run> ${PELKO_PACKAGE_PROGRAM}
    DEPENDS pelko-run
    COMMENT "Putting the headless game into the package as PELKO100.EXE"
    VERBATIM)
  add_custom_target(pelko_headless_program DEPENDS ${PELKO_PACKAGE_PROGRAM})
  set(PELKO_PROGRAM_DEPENDS pelko_headless_program ${PELKO_PACKAGE_PROGRAM})
endif()

# The data file, read-me and order form are made by cmake/package.cmake.
set(PELKO_LENGTHS_RECORD ${CMAKE_BINARY_DIR}/package-lengths.txt)
set(PELKO_CHECKED_FILES
  ${PELKO_PACKAGE_DIR}/PELKO100.DAT ${PELKO_PACKAGE_DIR}/README.DOX ${PELKO_PACKAGE_DIR}/ORDRFORM.DOX)
add_custom_command(OUTPUT ${PELKO_LENGTHS_RECORD}
  COMMAND pelko-stamp-lengths ${PELKO_PACKAGE_PROGRAM} ${PELKO_CHECKED_FILES} ${PELKO_LENGTHS_RECORD}
  DEPENDS ${PELKO_PROGRAM_DEPENDS} pelko-stamp-lengths ${PELKO_CHECKED_FILES}
  COMMENT "Recording the package files' lengths in PELKO100.EXE"
  VERBATIM)
add_custom_target(pelko_package_lengths ALL DEPENDS ${PELKO_LENGTHS_RECORD})
target_compile_definitions(pelko-run PRIVATE PELKO_BUILT_EXE="${PELKO_PACKAGE_PROGRAM}")
foreach(tests pelko_tests pelko_soak)
  if(TARGET ${tests})
    target_compile_definitions(${tests} PRIVATE PELKO_BUILT_EXE="${PELKO_PACKAGE_PROGRAM}")
    # The tests of the window program itself, which a build without it leaves out.
    if(TARGET pelko100)
      target_compile_definitions(${tests} PRIVATE PELKO_WINDOW_PROGRAM="$<TARGET_FILE:pelko100>")
    endif()
    add_dependencies(${tests} pelko_package_lengths)
  endif()
endforeach()
