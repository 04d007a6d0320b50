# The lengths the package files must have. After PELKO100.EXE is linked, and whenever a
# package file changes, pelko-stamp-lengths writes the lengths of the executable, the data
# file, the read-me and the order form into the executable's length slot. pelko-run checks
# a package against the slot of the PELKO100.EXE built beside it.
add_executable(pelko-stamp-lengths tools/stamp_lengths.cpp src/shell/length_slot.cpp)
target_include_directories(pelko-stamp-lengths PRIVATE src)

# The data file, read-me and order form are made by cmake/package.cmake.
if(TARGET pelko100)
  set(PELKO_LENGTHS_RECORD ${CMAKE_BINARY_DIR}/package-lengths.txt)
  set(PELKO_CHECKED_FILES
    ${PELKO_PACKAGE_DIR}/PELKO100.DAT ${PELKO_PACKAGE_DIR}/README.DOX ${PELKO_PACKAGE_DIR}/ORDRFORM.DOX)
  add_custom_command(OUTPUT ${PELKO_LENGTHS_RECORD}
    COMMAND pelko-stamp-lengths $<TARGET_FILE:pelko100> ${PELKO_CHECKED_FILES} ${PELKO_LENGTHS_RECORD}
    DEPENDS pelko100 pelko-stamp-lengths ${PELKO_CHECKED_FILES}
    COMMENT "Recording the package files' lengths in PELKO100.EXE"
    VERBATIM)
  add_custom_target(pelko_package_lengths ALL DEPENDS ${PELKO_LENGTHS_RECORD})
  target_compile_definitions(pelko-run PRIVATE PELKO_BUILT_EXE="$<TARGET_FILE:pelko100>")
  foreach(tests pelko_tests pelko_soak)
    if(TARGET ${tests})
      target_compile_definitions(${tests} PRIVATE PELKO_BUILT_EXE="$<TARGET_FILE:pelko100>")
      add_dependencies(${tests} pelko_package_lengths)
    endif()
  endforeach()
else()
  message(STATUS "No complete package in this build (PELKO100.EXE needs -DPELKO_WINDOW=ON): "
                 "a run of pelko-run against the package folder ends at the package check")
endif()
