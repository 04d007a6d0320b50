// The window's class, named through the variables SDL reads when it makes a window.
#include "platform/sdl/window_class.h"

#include <SDL.h>

namespace pelko {

void NameWindowClass(const std::string& appId) {
    // Without them SDL names the class after the executable's file, PELKO100.EXE, which no
    // desktop entry is called.
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", appId.c_str(), 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", appId.c_str(), 0);
}

}  // namespace pelko
