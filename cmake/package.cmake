# The package files built from the readable sources in data/: the packer (a host tool) makes
# PELKO100.DAT, KBDSCAN.COM, README.DOX and ORDRFORM.DOX in the package folder.
add_executable(pelko-pack tools/pelko_pack.cpp)
# The data file's layout is the game's own, from src/shell/data_layout.h.
target_include_directories(pelko-pack PRIVATE ${CMAKE_SOURCE_DIR}/src)

file(GLOB_RECURSE PELKO_DATA_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
set(PELKO_PACKED_FILES
  ${PELKO_PACKAGE_DIR}/PELKO100.DAT
  ${PELKO_PACKAGE_DIR}/KBDSCAN.COM
  ${PELKO_PACKAGE_DIR}/README.DOX
  ${PELKO_PACKAGE_DIR}/ORDRFORM.DOX)
add_custom_command(
  OUTPUT ${PELKO_PACKED_FILES}
  COMMAND pelko-pack ${CMAKE_SOURCE_DIR}/data ${PELKO_PACKAGE_DIR}
  DEPENDS pelko-pack ${PELKO_DATA_SOURCES}
  COMMENT "Packing PELKO100.DAT, KBDSCAN.COM, README.DOX and ORDRFORM.DOX"
  VERBATIM)
add_custom_target(pelko_package ALL DEPENDS ${PELKO_PACKED_FILES})

# The tests read the packed data file (build it before them) and run the packer itself.
function(pelko_tests_need_package)
  if(TARGET pelko_tests)
    add_dependencies(pelko_tests pelko_package)
    target_compile_definitions(pelko_tests PRIVATE PELKO_PACK="$<TARGET_FILE:pelko-pack>")
  endif()
  if(TARGET pelko_soak)
    add_dependencies(pelko_soak pelko_package)
  endif()
endfunction()
cmake_language(DEFER CALL pelko_tests_need_package)
