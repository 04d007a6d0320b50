// The KeyboardEvent.code names with their USB HID usages, and which presses type text and
// which the page keeps from the browser.
#include "platform/parts/browser_keys.h"

#include <algorithm>
#include <array>
#include <utility>

namespace pelko {

namespace {

struct CodeName {
    std::string_view code;
    int position;
};

// Every key of a full keyboard that the browser names by place, with its USB HID usage.
// clang-format off
constexpr CodeName kCodes[] = {
    {"KeyA", 4}, {"KeyB", 5}, {"KeyC", 6}, {"KeyD", 7}, {"KeyE", 8}, {"KeyF", 9}, {"KeyG", 10},
    {"KeyH", 11}, {"KeyI", 12}, {"KeyJ", 13}, {"KeyK", 14}, {"KeyL", 15}, {"KeyM", 16}, {"KeyN", 17},
    {"KeyO", 18}, {"KeyP", 19}, {"KeyQ", 20}, {"KeyR", 21}, {"KeyS", 22}, {"KeyT", 23}, {"KeyU", 24},
    {"KeyV", 25}, {"KeyW", 26}, {"KeyX", 27}, {"KeyY", 28}, {"KeyZ", 29},
    {"Digit1", 30}, {"Digit2", 31}, {"Digit3", 32}, {"Digit4", 33}, {"Digit5", 34}, {"Digit6", 35},
    {"Digit7", 36}, {"Digit8", 37}, {"Digit9", 38}, {"Digit0", 39},
    {"Enter", 40}, {"Escape", 41}, {"Backspace", 42}, {"Tab", 43}, {"Space", 44}, {"Minus", 45},
    {"Equal", 46}, {"BracketLeft", 47}, {"BracketRight", 48}, {"Backslash", 49}, {"IntlHash", 50},
    {"Semicolon", 51}, {"Quote", 52}, {"Backquote", 53}, {"Comma", 54}, {"Period", 55}, {"Slash", 56},
    {"CapsLock", 57},
    {"F1", 58}, {"F2", 59}, {"F3", 60}, {"F4", 61}, {"F5", 62}, {"F6", 63}, {"F7", 64}, {"F8", 65},
    {"F9", 66}, {"F10", 67}, {"F11", 68}, {"F12", 69},
    {"PrintScreen", 70}, {"ScrollLock", 71}, {"Pause", 72}, {"Insert", 73}, {"Home", 74}, {"PageUp", 75},
    {"Delete", 76}, {"End", 77}, {"PageDown", 78},
    {"ArrowRight", 79}, {"ArrowLeft", 80}, {"ArrowDown", 81}, {"ArrowUp", 82},
    {"NumLock", 83}, {"NumpadDivide", 84}, {"NumpadMultiply", 85}, {"NumpadSubtract", 86}, {"NumpadAdd", 87},
    {"NumpadEnter", 88}, {"Numpad1", 89}, {"Numpad2", 90}, {"Numpad3", 91}, {"Numpad4", 92}, {"Numpad5", 93},
    {"Numpad6", 94}, {"Numpad7", 95}, {"Numpad8", 96}, {"Numpad9", 97}, {"Numpad0", 98}, {"NumpadDecimal", 99},
    {"IntlBackslash", 100}, {"ContextMenu", 101}, {"NumpadEqual", 103}, {"IntlRo", 135}, {"IntlYen", 137},
    {"ControlLeft", 224}, {"ShiftLeft", 225}, {"AltLeft", 226}, {"MetaLeft", 227},
    {"ControlRight", 228}, {"ShiftRight", 229}, {"AltRight", 230}, {"MetaRight", 231},
};
// clang-format on

// The keys that fly the ship or type the game's keys without typing text: the page keeps
// them from the browser, so that arrows and Space never scroll it and the function keys
// never reload it. F12 is left to the browser.
bool IsGameKey(int position) {
    // clang-format off
    switch (position) {
        case kPosLeft: case kPosRight: case kPosUp: case kPosDown:
        case kPosA: case kPosD: case kPosW: case kPosSpace: case kPosLeftShift:
        case kPosEnter: case kPosKeypadEnter: case kPosEsc: case kPosBackspace: case kPosTab:
            return true;
        default:
            return position >= kPosF1 && position <= kPosF11;
    }
    // clang-format on
}

// The Ctrl keys are the browser's in a page: held for fire, Ctrl with W (thrust) would close
// the tab, and no page can keep that from the browser. Space fires instead.
bool IsCtrl(int position) { return position == kPosLeftCtrl || position == kPosRightCtrl; }

// Keys that still fly with Ctrl held: a player who holds Ctrl by mistake still steers.
bool FliesWithCtrl(int position) {
    // clang-format off
    switch (position) {
        case kPosLeft: case kPosRight: case kPosUp: case kPosDown: case kPosSpace: case kPosLeftShift:
            return true;
        default:
            return false;
    }
    // clang-format on
}

// The number of bytes of the UTF-8 sequence that starts with `lead`; 0 for a byte that
// starts none.
int Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

// A key name that is one character is the character the key types (the browser names the
// others: "Enter", "Shift", "Dead").
bool IsOneCharacter(std::string_view key) {
    return !key.empty() && Utf8Length(static_cast<unsigned char>(key[0])) == static_cast<int>(key.size());
}

// What the key means unshifted, as far as the key mapping asks: ASCII letters in lower case,
// and the control characters of the keys the browser names.
char32_t SymbolOf(std::string_view key) {
    if (key.size() == 1) {
        const char c = key[0];
        return static_cast<char32_t>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : static_cast<unsigned char>(c));
    }
    constexpr std::pair<std::string_view, char32_t> kNamed[] = {
        {"Enter", U'\r'}, {"Escape", U'\x1b'}, {"Backspace", U'\b'}, {"Tab", U'\t'}};
    for (const auto& [name, symbol] : kNamed)
        if (key == name) return symbol;
    return 0;
}

// A press with Meta, or with Ctrl on anything but a flight key, is the browser's. Ctrl with
// Alt is AltGr on some systems, which types characters.
bool IsBrowserShortcut(const BrowserKeyEvent& e, int position) {
    if (e.meta || IsCtrl(position)) return true;
    return e.ctrl && !e.alt && !FliesWithCtrl(position);
}

}  // namespace

int KeyPositionOfCode(std::string_view code) {
    const auto* found =
        std::find_if(std::begin(kCodes), std::end(kCodes), [&](const CodeName& c) { return c.code == code; });
    return found == std::end(kCodes) ? 0 : found->position;
}

BrowserKeyPress TranslateKeyPress(const BrowserKeyEvent& e) {
    BrowserKeyPress press;
    press.down.position = KeyPositionOfCode(e.code);
    press.down.symbol = SymbolOf(e.key);
    press.down.repeat = e.repeat;
    press.down.alt = e.alt;
    press.forGame = !IsBrowserShortcut(e, press.down.position);
    if (press.forGame && IsOneCharacter(e.key)) press.text = std::string(e.key);
    press.keepFromPage = press.forGame && (!press.text.empty() || IsGameKey(press.down.position));
    return press;
}

bool KeepsKeyRelease(const BrowserKeyEvent& e) { return TranslateKeyPress(e).keepFromPage; }

}  // namespace pelko
