// The keyboard mapping without a window: each key's held-keys bits and typed key, the window's
// own keys, taps, focus, closing, and the key buffer's limits.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/key_mapping.h"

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
        {"S types, never holds", {kPosS, U's'}, 0, {}},
        // Held keys go by position, the answer letters by what the layout makes of the key.
        {"A's place on a layout where it is Q", {kPosA, U'q'}, kKeyLeft, {}},
        {"W's place on a layout where it is Z", {kPosW, U'z'}, kKeyThrust, {}},
        {"D's place on a layout where it is S", {kPosD, U's'}, 0, {}},
        {"D's place on a layout where it is N", {kPosD, U'n'}, 0, {}},
        {"W's place on a layout where it is Y", {kPosW, U'y'}, 0, {}},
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
