// The window's class: the name a desktop matches the game's window to its menu entry by.
#pragma once
#include <string>

namespace pelko {

// Names the class of the window the game will open (WM_CLASS on X11, the app id on Wayland),
// unless the player's environment already names one. Called before the window is made.
void NameWindowClass(const std::string& appId);

}  // namespace pelko
