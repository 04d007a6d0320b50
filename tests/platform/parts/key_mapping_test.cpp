// The keyboard mapping without a window: each key's held-keys bits and typed key, the window's
// own keys, taps, focus, closing, and the key buffer's limits.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/parts/key_mapping.h"

namespace pelko {
namespace {

using Typed = std::vector<std::pair<int, int>>;  // character code, scan code

Typed Drain(KeyMapping& keys) {
    Typed out;
    TypedKey k;
    while (keys.TakeKey(k)) out.push_back({k.ch, k.scan});
    return out;
}

std::pair<int, int> Code(TypedKey k) { return {k.ch, k.scan}; }

TEST(KeyMapping, EachKeyGivesItsHeldBitsAndTypedKey) {
    constexpr int kPosQ = 20, kPosS = 22;
    struct Case {
        const char* what;
        KeyDown key;
        int bits;  // held-keys bits while held, besides the scanner's
        Typed typed;
        WindowKey window = WindowKey::kNone;
    } cases[] = {
        {"left arrow", {kPosLeft}, kKeyLeft, {Code(kTypedLeft)}},
        {"A", {kPosA, U'a'}, kKeyLeft, {}},
        {"right arrow", {kPosRight}, kKeyRight, {Code(kTypedRight)}},
        {"D", {kPosD, U'd'}, kKeyRight, {}},
        {"down arrow", {kPosDown}, kKeyShield, {Code(kTypedDown)}},
        {"left shift", {kPosLeftShift}, kKeyShield, {}},
        {"up arrow", {kPosUp}, kKeyThrust, {Code(kTypedUp)}},
        {"W", {kPosW, U'w'}, kKeyThrust, {}},
        {"space (its text event types it)", {kPosSpace, U' '}, kKeyFire, {}},
        {"left ctrl", {kPosLeftCtrl}, kKeyFire, {}},
        {"right ctrl", {kPosRightCtrl}, kKeyFire, {}},
        {"enter", {kPosEnter, U'\r'}, kKeyContinue, {{13, 0x1C}}},
        {"keypad enter", {kPosKeypadEnter, U'\r'}, kKeyContinue, {{13, 0x1C}}},
        {"esc", {kPosEsc, U'\x1b'}, kKeyQuit, {{27, 0x01}}},
        {"backspace", {kPosBackspace, U'\b'}, 0, {{8, 0x0E}}},
        {"tab", {kPosTab, U'\t'}, 0, {{9, 0x0F}}},
        {"F1", {kPosF1}, 0, {{0, 0x3B}}},
        {"F10", {kPosF10}, 0, {{0, 0x44}}},
        {"a typematic repeat types again and holds nothing new", {kPosRight, 0, true}, 0, {Code(kTypedRight)}},
        {"Q has no function", {kPosQ, U'q'}, 0, {}},
        {"S holds nothing (its text event types it)", {kPosS, U's'}, 0, {}},
        {"F2 types S, the sound switch on every layout", {kPosF2}, 0, {{'S', 0}}},
        // Held keys go by position, the answer letters by what the layout makes of the key.
        {"A's place on a layout where it is Q", {kPosA, U'q'}, kKeyLeft, {}},
        {"W's place on a layout where it is Z", {kPosW, U'z'}, kKeyThrust, {}},
        {"D's place on a layout where it is S", {kPosD, U's'}, kKeyRight, {}},
        {"D's place on a layout where it is N", {kPosD, U'n'}, kKeyRight, {}},
        {"W's place on a layout where it is Y", {kPosW, U'y'}, kKeyThrust, {}},
        {"a position past the table", {KeyMapping::kPositions + 10}, 0, {}},
        {"a negative position", {-1}, 0, {}},
        // The window's own keys reach neither the held keys nor the buffer.
        {"F11", {kPosF11}, 0, {}, WindowKey::kToggleFullscreen},
        {"F11 repeating", {kPosF11, 0, true}, 0, {}, WindowKey::kNone},
        {"alt+enter", {kPosEnter, U'\r', false, true}, 0, {}, WindowKey::kToggleFullscreen},
        {"alt+keypad enter", {kPosKeypadEnter, U'\r', false, true}, 0, {}, WindowKey::kToggleFullscreen},
        {"alt+left still turns", {kPosLeft, 0, false, true}, kKeyLeft, {Code(kTypedLeft)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyMapping keys;
        EXPECT_EQ(keys.Press(c.key), c.window);
        EXPECT_EQ(keys.ReadKeyFlags(), kScannerResident | c.bits);
        EXPECT_EQ(keys.ReadKeyFlags(), kScannerResident | c.bits);  // still held
        keys.Release(c.key.position);
        // Released; only the quit request outlives its key.
        EXPECT_EQ(keys.ReadKeyFlags(), kScannerResident | (c.bits & kKeyQuit));
        EXPECT_EQ(Drain(keys), c.typed);
    }
}

// A key as a layout gives it: its position, and the letter it types (0: none), which the
// window reports with the key press and again as text.
struct LayoutKey {
    const char* what;
    int position;
    char letter;
    int bits;           // held-keys bits while held, besides the scanner's
    std::string typed;  // what reaches the key buffer
};

// Presses, reads and releases one key as the window reports it, and returns what it typed.
std::string PressAsTheWindowDoes(KeyMapping& keys, const LayoutKey& k, int& bits) {
    keys.Press({k.position, static_cast<char32_t>(k.letter)});
    if (k.letter) keys.Type(std::string(1, k.letter));
    bits = keys.ReadKeyFlags() & ~kScannerResident;
    keys.Release(k.position);
    keys.ReadKeyFlags();
    std::string typed;
    TypedKey t;
    while (keys.TakeKey(t)) typed += static_cast<char>(t.ch);
    return typed;
}

TEST(KeyMapping, EveryLayoutFliesByPositionAndTypesItsOwnLetters) {
    // Positions of the keys these layouts move, named by their QWERTY letters.
    constexpr int kPosS = 22, kPosY = 28, kPosN = 17, kPosQ = 20, kPosZ = 29, kPosT = 23, kPosL = 15, kPosO = 18,
                  kPosJ = 13, kPosSemicolon = 51;
    struct Layout {
        const char* name;
        std::vector<LayoutKey> keys;
    } layouts[] = {
        {"QWERTY",
         {{"turn anticlockwise", kPosA, 'a', kKeyLeft, "a"},
          {"turn clockwise", kPosD, 'd', kKeyRight, "d"},
          {"thrust", kPosW, 'w', kKeyThrust, "w"},
          {"sound", kPosS, 's', 0, "s"},
          {"yes", kPosY, 'y', 0, "y"},
          {"no", kPosN, 'n', 0, "n"}}},
        {"AZERTY",
         {{"turn anticlockwise", kPosA, 'q', kKeyLeft, "q"},
          {"turn clockwise", kPosD, 'd', kKeyRight, "d"},
          {"thrust", kPosW, 'z', kKeyThrust, "z"},
          {"A is no flight key", kPosQ, 'a', 0, "a"},
          {"W is no flight key", kPosZ, 'w', 0, "w"},
          {"sound", kPosS, 's', 0, "s"},
          {"yes", kPosY, 'y', 0, "y"},
          {"no", kPosN, 'n', 0, "n"}}},
        {"QWERTZ",
         {{"turn anticlockwise", kPosA, 'a', kKeyLeft, "a"},
          {"turn clockwise", kPosD, 'd', kKeyRight, "d"},
          {"thrust", kPosW, 'w', kKeyThrust, "w"},
          {"sound", kPosS, 's', 0, "s"},
          {"yes", kPosZ, 'y', 0, "y"},
          {"no", kPosN, 'n', 0, "n"}}},
        {"Dvorak",
         {{"turn anticlockwise", kPosA, 'a', kKeyLeft, "a"},
          {"turn clockwise", kPosD, 'e', kKeyRight, "e"},
          {"thrust", kPosW, ',', kKeyThrust, ","},
          {"sound", kPosSemicolon, 's', 0, "s"},
          {"yes", kPosT, 'y', 0, "y"},
          {"no", kPosL, 'n', 0, "n"}}},
        {"Colemak",
         {{"turn anticlockwise", kPosA, 'a', kKeyLeft, "a"},
          {"turn clockwise, never the sound", kPosD, 's', kKeyRight, ""},
          {"thrust", kPosW, 'w', kKeyThrust, "w"},
          {"S's place", kPosS, 'r', 0, "r"},
          {"yes", kPosO, 'y', 0, "y"},
          {"no", kPosJ, 'n', 0, "n"}}},
    };
    const LayoutKey everywhere[] = {
        {"fire", kPosSpace, ' ', kKeyFire, " "},
        {"fire", kPosLeftCtrl, 0, kKeyFire, ""},
        {"fire", kPosRightCtrl, 0, kKeyFire, ""},
        {"shield", kPosLeftShift, 0, kKeyShield, ""},
        {"turn anticlockwise", kPosLeft, 0, kKeyLeft, ""},
        {"turn clockwise", kPosRight, 0, kKeyRight, ""},
        {"thrust", kPosUp, 0, kKeyThrust, ""},
        {"shield", kPosDown, 0, kKeyShield, ""},
        {"sound", kPosF2, 0, 0, "S"},
    };
    for (Layout& layout : layouts) {
        layout.keys.insert(layout.keys.end(), std::begin(everywhere), std::end(everywhere));
        for (const LayoutKey& k : layout.keys) {
            SCOPED_TRACE(std::string(layout.name) + ": " + k.what);
            KeyMapping keys;
            int bits = 0;
            const std::string typed = PressAsTheWindowDoes(keys, k, bits);
            EXPECT_EQ(bits, k.bits);
            // The cursor keys type their extended codes, whose character is 0.
            const bool cursor = k.position >= kPosRight && k.position <= kPosUp;
            EXPECT_EQ(typed, cursor ? std::string(1, '\0') : k.typed);
        }
    }
}

TEST(KeyMapping, AFlightKeyThatTypesAnAnswerStillAnswersButOnlyItsOwnSIsDropped) {
    KeyMapping keys;
    int bits = 0;
    // A layout that puts Y on the thrust key: it thrusts and answers yes.
    EXPECT_EQ(PressAsTheWindowDoes(keys, {"", kPosW, 'y', kKeyThrust, ""}, bits), "y");
    EXPECT_EQ(bits, kKeyThrust);
    // Shifted, the S of a flight key is dropped too; an S typed after another key is not.
    keys.Press({kPosD, U's'});
    keys.Type("S");
    keys.Press({22, U's'});
    keys.Type("s");
    keys.Type("s");  // text with no key press before it (an input method) types as it is
    EXPECT_EQ(Drain(keys), (Typed{{'s', 0}, {'s', 0}}));
}

TEST(KeyMapping, TapsCountOnceAndHeldKeysCombineUntilReleasedOrFocusIsLost) {
    KeyMapping keys;
    // A press and release between two reads shows in the next read only.
    keys.Press({kPosSpace, U' '});
    keys.Release(kPosSpace);
    EXPECT_EQ(keys.ReadKeyFlags(), kScannerResident | kKeyFire);
    EXPECT_EQ(keys.ReadKeyFlags(), kScannerResident);

    // Two keys of one function: the bit stays while either is down.
    keys.Press({kPosLeft});
    keys.Press({kPosA, U'a'});
    keys.Press({kPosUp});
    keys.Release(kPosLeft);
    EXPECT_EQ(keys.ReadKeyFlags(), kScannerResident | kKeyLeft | kKeyThrust);
    keys.ReleaseAll();
    EXPECT_EQ(keys.ReadKeyFlags(), kScannerResident);

    // Losing the focus lets go of the held keys and of the taps not yet read.
    keys.Press({kPosDown});
    keys.Press({kPosEnter, U'\r'});
    keys.Release(kPosEnter);
    keys.FocusLost();
    EXPECT_EQ(keys.ReadKeyFlags(), kScannerResident);
    // What the cursor keys and Enter typed stays typed.
    EXPECT_EQ(Drain(keys), (Typed{Code(kTypedLeft), Code(kTypedUp), Code(kTypedDown), Code(kTypedEnter)}));
}

// The gamepads' bits join the keyboard's: held while the pads hold them, a quick press seen once.
TEST(KeyMapping, GamepadBitsJoinTheKeysAndAQuickPressIsSeenOnce) {
    KeyMapping keys;
    keys.Press({kPosUp});
    keys.SetPadBits(kKeyFire | kKeyLeft);
    EXPECT_EQ(keys.ReadKeyFlags(), kScannerResident | kKeyThrust | kKeyFire | kKeyLeft);
    keys.SetPadBits(kKeyLeft);
    EXPECT_EQ(keys.ReadKeyFlags(), kScannerResident | kKeyThrust | kKeyLeft);
    keys.SetPadBits(kKeyLeft | kKeyContinue);  // Start pressed and let go between two reads
    keys.SetPadBits(kKeyLeft);
    EXPECT_EQ(keys.ReadKeyFlags(), kScannerResident | kKeyThrust | kKeyLeft | kKeyContinue);
    EXPECT_EQ(keys.ReadKeyFlags(), kScannerResident | kKeyThrust | kKeyLeft);
    keys.ReleaseAll();
    EXPECT_EQ(keys.ReadKeyFlags(), kScannerResident);
    // Back asks for the quit key and types Esc, as the Esc key does.
    keys.RequestQuit();
    keys.PushTyped(kTypedEsc);
    EXPECT_EQ(keys.ReadKeyFlags(), kScannerResident | kKeyQuit);
    EXPECT_EQ(Drain(keys), (Typed{Code(kTypedUp), Code(kTypedEsc)}));
}

TEST(KeyMapping, TextEntersTheBufferAsAsciiUpToItsSizeButClosingAlwaysGetsItsEsc) {
    KeyMapping keys;
    keys.Type("aS");
    keys.Type("\xc3\xa9!\x7f");  // a character outside ASCII and DEL are not typed, the "!" is
    EXPECT_EQ(Drain(keys), (Typed{{'a', 0}, {'S', 0}, {'!', 0}}));

    keys.Type("ABCDEFGHIJKLMNOPQRST");
    keys.Press({kPosTab, U'\t'});  // lost too
    std::string typed;
    TypedKey k;
    while (keys.TakeKey(k)) typed += static_cast<char>(k.ch);
    EXPECT_EQ(typed, "ABCDEFGHIJKLMNO");

    // Closing the window is the quit key, and its Esc gets into a full buffer.
    keys.Type("ABCDEFGHIJKLMNO");
    EXPECT_EQ(keys.ReadKeyFlags(), kScannerResident);
    keys.CloseRequested();
    EXPECT_EQ(keys.ReadKeyFlags(), kScannerResident | kKeyQuit);
    EXPECT_EQ(keys.ReadKeyFlags(), kScannerResident | kKeyQuit);
    Typed all = Drain(keys);
    ASSERT_EQ(all.size(), KeyMapping::kKeyBufferSize + 1);
    EXPECT_EQ(all.back(), Code(kTypedEsc));
}

}  // namespace
}  // namespace pelko
