// A browser's standard gamepads through the window's pad mapping: each standard button and
// stick does what the same control does in the window, presses type once, and a pad that goes
// away lets go of what it held.
#include <gtest/gtest.h>

#include "platform/parts/browser_pads.h"

namespace pelko {
namespace {

BrowserPad Pad(int index = 0) {
    BrowserPad p;
    p.index = index;
    return p;
}

TEST(BrowserPads, EachStandardControlDoesWhatItDoesInTheWindow) {
    const struct {
        const char* what;
        int button;  // a standard button pressed, or -1
        int axis;    // a standard axis moved, or -1
        double value;
        uint8_t held;
        std::optional<TypedKey> typed;
    } cases[] = {
        {"A fires", 0, -1, 1, kKeyFire, {}},
        {"B shields", 1, -1, 1, kKeyShield, {}},
        {"X types N", 2, -1, 1, 0, TypedKey{'N', 0}},
        {"Y types Y", 3, -1, 1, 0, TypedKey{'Y', 0}},
        {"left shoulder shields", 4, -1, 1, kKeyShield, {}},
        {"right shoulder thrusts", 5, -1, 1, kKeyThrust, {}},
        {"left trigger pulled shields", 6, -1, 0.6, kKeyShield, {}},
        {"right trigger touched does nothing", 7, -1, 0.1, 0, {}},
        {"right trigger pulled thrusts", 7, -1, 0.9, kKeyThrust, {}},
        {"Back is Esc", 8, -1, 1, 0, kTypedEsc},
        {"Start continues and types Enter", 9, -1, 1, kKeyContinue, kTypedEnter},
        {"d-pad up thrusts", 12, -1, 1, kKeyThrust, {}},
        {"d-pad down shields", 13, -1, 1, kKeyShield, {}},
        {"d-pad left turns anticlockwise", 14, -1, 1, kKeyLeft, {}},
        {"d-pad right turns clockwise", 15, -1, 1, kKeyRight, {}},
        {"the stick leant left turns anticlockwise", -1, 0, -0.6, kKeyLeft, {}},
        {"the stick leant a little turns nothing", -1, 0, 0.2, 0, {}},
        {"the stick leant right turns clockwise", -1, 0, 1.0, kKeyRight, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PadMapping mapping;
        BrowserPads pads;
        pads.Update({Pad()}, mapping);
        BrowserPad pad = Pad();
        if (c.button >= 0) pad.buttons[c.button] = c.value;
        if (c.axis >= 0) pad.axes[c.axis] = c.value;
        const BrowserPads::Changes changes = pads.Update({pad}, mapping);
        EXPECT_EQ(mapping.HeldBits(), c.held);
        if (c.typed) {
            ASSERT_EQ(changes.presses.size(), 1u);
            EXPECT_EQ(changes.presses[0].typed, c.typed);
            EXPECT_EQ(changes.presses[0].quit, c.button == 8);
        } else {
            EXPECT_TRUE(changes.presses.empty());
        }
        // Held on, the button types nothing more; let go, it holds nothing.
        EXPECT_TRUE(pads.Update({pad}, mapping).presses.empty());
        pads.Update({Pad()}, mapping);
        EXPECT_EQ(mapping.HeldBits(), 0);
    }
}

TEST(BrowserPads, APadThatGoesAwayLetsGoAndTwoPadsHoldTogether) {
    PadMapping mapping;
    BrowserPads pads;
    BrowserPad first = Pad(0), second = Pad(3);
    first.buttons[0] = 1;    // fire
    second.buttons[15] = 1;  // turn clockwise
    pads.Update({first, second}, mapping);
    EXPECT_EQ(mapping.HeldBits(), kKeyFire | kKeyRight);
    EXPECT_EQ(mapping.count(), 2);
    pads.Update({second}, mapping);
    EXPECT_EQ(mapping.HeldBits(), kKeyRight);
    EXPECT_EQ(mapping.count(), 1);
}

TEST(BrowserPads, ASwallowedPressIsNotedButNeitherHeldNorTyped) {
    PadMapping mapping;
    BrowserPads pads;
    BrowserPad pad = Pad();
    pad.buttons[3] = 1;  // Y
    pad.buttons[0] = 1;  // A
    const BrowserPads::Changes changes = pads.Update({pad}, mapping, true);
    EXPECT_TRUE(changes.anyDown);
    EXPECT_TRUE(changes.presses.empty());
    EXPECT_EQ(mapping.HeldBits(), 0);
    // Still held afterwards, it is no new press.
    EXPECT_FALSE(pads.Update({pad}, mapping).anyDown);
}

}  // namespace
}  // namespace pelko
