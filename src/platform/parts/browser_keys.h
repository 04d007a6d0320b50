// A browser page's key events for the key mapping: KeyboardEvent.code names the key's place
// (its position), KeyboardEvent.key what the layout makes of it (the typed character, or a
// name such as "Enter"). Pure C++, so the rules are checked without a browser.
#pragma once
#include <string>
#include <string_view>

#include "platform/parts/key_mapping.h"

namespace pelko {

// A key going down or up, as the page's keyboard event reports it.
struct BrowserKeyEvent {
    std::string_view code;  // "KeyA", "ArrowLeft", "Space", ...
    std::string_view key;   // "a", "A", "Enter", "Dead", ...
    bool repeat = false;
    bool alt = false;
    bool ctrl = false;
    bool meta = false;
};

// What a key press means: whether it is the game's at all (a browser shortcut is not), the
// press for the key mapping, the text it types (empty: none), and whether the page keeps the
// event from the browser (no scrolling, no browser action).
struct BrowserKeyPress {
    bool forGame = false;
    KeyDown down;
    std::string text;
    bool keepFromPage = false;
};

// The key position (USB HID usage) of a KeyboardEvent.code name; 0 for a name not known.
int KeyPositionOfCode(std::string_view code);

// The meaning of a key press. The Ctrl keys themselves, keys with Ctrl (other than the arrows,
// Space and Shift) and keys with the system's Meta key are the browser's: they type nothing and
// the page lets them through.
BrowserKeyPress TranslateKeyPress(const BrowserKeyEvent& e);

// Whether the page keeps a key release from the browser: exactly the keys whose press it keeps.
bool KeepsKeyRelease(const BrowserKeyEvent& e);

}  // namespace pelko
