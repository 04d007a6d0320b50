// The settings a player keeps between runs: key and button bindings, the volume, and how the
// window shows the picture. Read from and written to a small text file of sections and
// NAME = VALUE lines; a bad line never stops the game: it is named in a warning and its
// setting keeps its default. Pure C++: the window keeps the text in a file, a page could keep
// it in the browser's storage.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/parts/bindings.h"

namespace pelko {

// How the window is shown.
struct WindowSettings {
    int width = 0, height = 0;  // the window's size; 0 x 0 picks one from the desktop
    bool placed = false;        // the window goes to x, y; otherwise it is centred
    int x = 0, y = 0;
    bool fullscreen = false;
    bool integerScale = false;  // whole multiples of the picture only, with black borders
    bool pauseMark = true;      // a paused game shows the dimmed picture with PAUSED over it
    bool vsync = false;         // pictures are handed over at the display's refresh
    friend bool operator==(const WindowSettings&, const WindowSettings&) = default;
};

struct Settings {
    static constexpr int kDefaultVolume = 100;
    static constexpr int kMaxVolume = 100;

    Bindings bindings = DefaultBindings();
    int volume = kDefaultVolume;  // 0 (silent) .. 100 (the speaker's full loudness)
    WindowSettings window;
    friend bool operator==(const Settings&, const Settings&) = default;
};

struct SettingsRead {
    Settings settings;
    // One line per problem: "FILE line N: what is wrong; what is done instead".
    std::vector<std::string> warnings;
};

// Reads the text of a settings file; `fileName` names it in the warnings.
SettingsRead ReadSettings(std::string_view text, const std::string& fileName);
// The text of a settings file that reads back as `settings`, every setting written out with
// a comment saying what it does.
std::string WriteSettings(const Settings& settings);

// A list of keys or buttons as the file writes it: "Space, LeftCtrl", "" for none.
std::string KeyListText(const std::vector<int>& positions);
std::string ButtonListText(const std::vector<int>& buttons);

}  // namespace pelko
