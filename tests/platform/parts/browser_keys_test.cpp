// A browser page's key events for the key mapping: positions by KeyboardEvent.code, the text a
// press types, the browser's shortcuts, and which events the page keeps from scrolling it.
#include <gtest/gtest.h>

#include <string>

#include "platform/parts/browser_keys.h"

namespace pelko {
namespace {

// The position numbers are those of the key mapping's table (Z 29, Digit1 to Digit0 30 to 39,
// Semicolon 51, MetaRight 231). Matching is exact and case-sensitive, so empty, "Unidentified",
// lower-case or padded codes give 0.
TEST(BrowserKeys, CodeNamesGiveTheKeyPositionsOfTheKeyMapping) {
    struct Case {
        const char* code;
        int position;
    } cases[] = {
        // clang-format off
        {"KeyA", kPosA}, {"KeyD", kPosD}, {"KeyW", kPosW}, {"KeyZ", 29}, {"Digit1", 30}, {"Digit0", 39},
        {"Enter", kPosEnter}, {"Escape", kPosEsc}, {"Backspace", kPosBackspace}, {"Tab", kPosTab},
        {"Space", kPosSpace}, {"Semicolon", 51}, {"F1", kPosF1}, {"F2", kPosF2}, {"F10", kPosF10},
        {"F11", kPosF11}, {"ArrowRight", kPosRight}, {"ArrowLeft", kPosLeft}, {"ArrowDown", kPosDown},
        {"ArrowUp", kPosUp}, {"NumpadEnter", kPosKeypadEnter}, {"ControlLeft", kPosLeftCtrl},
        {"ShiftLeft", kPosLeftShift}, {"ControlRight", kPosRightCtrl}, {"MetaRight", 231},
        {"", 0}, {"Unidentified", 0}, {"keya", 0}, {"KeyA ", 0},
        // clang-format on
    };
    for (const Case& c : cases) EXPECT_EQ(KeyPositionOfCode(c.code), c.position) << '"' << c.code << '"';
}

// Event fields run code, key, repeat, alt, then ctrl and meta as the case names show. The symbol
// is the key text lower-cased when it is one ASCII character, 0 beyond ASCII; the text is that one
// character, even a two-byte UTF-8 one, and empty for named keys. F12, dead keys, unknown codes
// and ctrl or meta shortcuts are left to the page, though ctrl with an arrow and ctrl+alt (AltGr)
// still reach the game.
TEST(BrowserKeys, PressesTypeTheirCharacterAndTheGameKeysAreKeptFromThePage) {
    struct Case {
        const char* what;
        BrowserKeyEvent e;
        bool forGame;
        int position;
        char32_t symbol;
        std::string text;
        bool kept;
    } cases[] = {
        // clang-format off
        {"a letter", {"KeyN", "n"}, true, 17, U'n', "n", true},
        {"shifted, the symbol stays unshifted", {"KeyN", "N"}, true, 17, U'n', "N", true},
        {"AZERTY's A place", {"KeyQ", "a"}, true, 20, U'a', "a", true},
        {"the S of a flight key's place", {"KeyD", "s"}, true, kPosD, U's', "s", true},
        {"space types its blank", {"Space", " "}, true, kPosSpace, U' ', " ", true},
        {"a character beyond ASCII is one character", {"Semicolon", "\xc3\xb6"}, true, 51, 0, "\xc3\xb6", true},
        {"enter is named, not typed", {"Enter", "Enter"}, true, kPosEnter, U'\r', "", true},
        {"esc", {"Escape", "Escape"}, true, kPosEsc, U'\x1b', "", true},
        {"an arrow", {"ArrowUp", "ArrowUp"}, true, kPosUp, 0, "", true},
        {"a repeating arrow", {"ArrowLeft", "ArrowLeft", true}, true, kPosLeft, 0, "", true},
        {"F5 is the game's", {"F5", "F5"}, true, 62, 0, "", true},
        {"F11 is the page's fullscreen", {"F11", "F11"}, true, kPosF11, 0, "", true},
        {"F12 is the browser's", {"F12", "F12"}, true, 69, 0, "", false},
        {"a dead key types nothing", {"BracketLeft", "Dead"}, true, 47, 0, "", false},
        {"left ctrl is the browser's, never fire", {"ControlLeft", "Control", false, false, true}, false, kPosLeftCtrl, 0, "", false},
        {"right ctrl is the browser's too", {"ControlRight", "Control", false, false, true}, false, kPosRightCtrl, 0, "", false},
        {"ctrl+W (thrust) is the browser's", {"KeyW", "w", false, false, true}, false, kPosW, U'w', "", false},
        {"ctrl held with an arrow still flies", {"ArrowLeft", "ArrowLeft", false, false, true}, true, kPosLeft, 0, "", true},
        {"ctrl+R is the browser's", {"KeyR", "r", false, false, true}, false, 21, U'r', "", false},
        {"ctrl+tab is the browser's", {"Tab", "Tab", false, false, true}, false, kPosTab, U'\t', "", false},
        {"meta with anything is the browser's", {"ArrowLeft", "ArrowLeft", false, false, false, true}, false, kPosLeft, 0, "", false},
        {"ctrl+alt (AltGr) types its character", {"KeyQ", "@", false, true, true}, true, 20, U'@', "@", true},
        {"alt+enter reaches the key mapping", {"Enter", "Enter", false, true}, true, kPosEnter, U'\r', "", true},
        {"an unknown key", {"Lang1", "HangulMode"}, true, 0, 0, "", false},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BrowserKeyPress p = TranslateKeyPress(c.e);
        EXPECT_EQ(p.forGame, c.forGame);
        EXPECT_EQ(p.down.position, c.position);
        EXPECT_EQ(p.down.symbol, c.symbol);
        EXPECT_EQ(p.down.repeat, c.e.repeat);
        EXPECT_EQ(p.down.alt, c.e.alt);
        EXPECT_EQ(p.text, c.text);
        EXPECT_EQ(p.keepFromPage, c.kept);
        // The release rule must agree with the press, so the page never keeps the release of a key
        // whose press it let through, or the reverse.
        EXPECT_EQ(KeepsKeyRelease(c.e), c.kept);
    }
}

// The key in W's place on AZERTY sets thrust by position. The one in Q's place sets no left turn,
// as it is not in A's place, yet both letters are typed from their text.
TEST(BrowserKeys, APressFedToTheKeyMappingHoldsByPlaceAndTypesByLayout) {
    // AZERTY: the key in W's place types Z and thrusts; the one in Q's place types A.
    KeyMapping keys;
    for (const BrowserKeyEvent& e : {BrowserKeyEvent{"KeyW", "z"}, BrowserKeyEvent{"KeyQ", "a"}}) {
        const BrowserKeyPress p = TranslateKeyPress(e);
        keys.Press(p.down);
        keys.Type(p.text);
    }
    EXPECT_EQ(keys.ReadKeyFlags(), kScannerResident | kKeyThrust);
    TypedKey k;
    ASSERT_TRUE(keys.TakeKey(k));
    // Text types with scan code 0, in the order the presses came.
    EXPECT_EQ(k, (TypedKey{'z', 0}));
    ASSERT_TRUE(keys.TakeKey(k));
    EXPECT_EQ(k, (TypedKey{'a', 0}));
    EXPECT_FALSE(keys.TakeKey(k));
}

}  // namespace
}  // namespace pelko
