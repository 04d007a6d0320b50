# The libraries shared by the native build and the web page's build. Each depends only
# downwards: the machine contract (the frame, the window rule, the palette) and the common
# helpers (numbers, points, error codes, the safe file access) at the bottom; the game, and the
# parts every real machine shares, on those. No machine links the game. PELKO_ROOT is the
# source tree's top.
add_library(pelko_machine STATIC ${PELKO_ROOT}/src/platform/frame.cpp)
target_include_directories(pelko_machine PUBLIC ${PELKO_ROOT}/src)

file(GLOB PELKO_COMMON_SOURCES CONFIGURE_DEPENDS ${PELKO_ROOT}/src/common/*.cpp)
add_library(pelko_common STATIC ${PELKO_COMMON_SOURCES})
target_include_directories(pelko_common PUBLIC ${PELKO_ROOT}/src)

# The game: everything above the machine contract.
file(GLOB PELKO_SOURCES CONFIGURE_DEPENDS
  ${PELKO_ROOT}/src/display/*.cpp ${PELKO_ROOT}/src/shell/*.cpp
  ${PELKO_ROOT}/src/presentation/*.cpp ${PELKO_ROOT}/src/game/*.cpp ${PELKO_ROOT}/src/world/*.cpp
  ${PELKO_ROOT}/src/program/*.cpp)
add_library(pelko STATIC ${PELKO_SOURCES})
target_link_libraries(pelko PUBLIC pelko_common pelko_machine)

# The parts every real machine shares (the window and the browser page): the key and gamepad
# mappings, the pause and its mark, the sharp scaler, the speaker's tone queue and the retrace
# clock. Plain C++, no window system.
file(GLOB PELKO_PARTS_SOURCES CONFIGURE_DEPENDS ${PELKO_ROOT}/src/platform/parts/*.cpp)
add_library(pelko_parts STATIC ${PELKO_PARTS_SOURCES})
target_link_libraries(pelko_parts PUBLIC pelko_machine)
# The sharp scaler's row loops are vectorized at -O3; they run over every pixel of a window
# without a GPU whenever its picture changes.
if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  set_source_files_properties(${PELKO_ROOT}/src/platform/parts/sharp_scaler.cpp PROPERTIES COMPILE_OPTIONS -O3)
endif()
