// The gamepad assignment without a gamepad: each button's and axis' held bits and typed key,
// that no flight control ever types, and pads plugged in and out.
#include <gtest/gtest.h>

#include <optional>

#include "platform/parts/pad_mapping.h"

namespace pelko {
namespace {

TEST(PadMapping, EachButtonGivesItsHeldBitsAndTypedKey) {
    struct Case {
        const char* what;
        int button;
        int bits;
        std::optional<TypedKey> typed;
        bool quit = false;
        std::optional<Action> machine = std::nullopt;
    } cases[] = {
        {"A fires", kPadA, kKeyFire, std::nullopt},
        {"B shields", kPadB, kKeyShield, std::nullopt},
        {"right shoulder thrusts", kPadRightShoulder, kKeyThrust, std::nullopt},
        {"left shoulder shields", kPadLeftShoulder, kKeyShield, std::nullopt},
        {"d-pad left", kPadLeft, kKeyLeft, std::nullopt},
        {"d-pad right", kPadRight, kKeyRight, std::nullopt},
        {"d-pad up thrusts", kPadUp, kKeyThrust, std::nullopt},
        {"d-pad down shields", kPadDown, kKeyShield, std::nullopt},
        {"Start continues", kPadStart, kKeyContinue, kTypedEnter},
        {"Back quits as Esc", kPadBack, 0, kTypedEsc, true},
        {"Y answers yes", kPadY, 0, TypedKey{'Y', 0}},
        {"X answers no", kPadX, 0, TypedKey{'N', 0}},
        {"the guide button opens the settings", kPadGuide, 0, std::nullopt, false, Action::kSettings},
        {"the stick buttons do nothing", kPadLeftStick, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PadMapping pads;
        pads.Attach(3);
        EXPECT_EQ(pads.Button(3, c.button, true), (PadPress{c.typed, c.quit, c.machine}));
        EXPECT_EQ(pads.HeldBits(), c.bits);
        // Held on, it asks for nothing more; released, it holds nothing.
        EXPECT_EQ(pads.Button(3, c.button, true), PadPress{});
        EXPECT_EQ(pads.Button(3, c.button, false), PadPress{});
        EXPECT_EQ(pads.HeldBits(), 0);
        // No button that flies ever types a key: flying never answers a prompt.
        if (c.bits & (kKeyLeft | kKeyRight | kKeyShield | kKeyThrust | kKeyFire)) {
            EXPECT_FALSE(c.typed.has_value());
        }
    }
    PadMapping pads;
    EXPECT_EQ(pads.Button(0, kPadButtons, true), PadPress{});  // a button past the assignment
    EXPECT_EQ(pads.Button(0, -1, true), PadPress{});
    EXPECT_EQ(pads.HeldBits(), 0);
}

TEST(PadMapping, TheStickTurnsAndTheTriggersThrustAndShieldPastTheirDeadZones) {
    struct Case {
        int axis, value, bits;
    } cases[] = {
        {kPadLeftX, -32768, kKeyLeft},
        {kPadLeftX, -kPadStickTurn - 1, kKeyLeft},
        {kPadLeftX, -kPadStickTurn, 0},  // a stick near its centre steers nothing
        {kPadLeftX, 3000, 0},
        {kPadLeftX, kPadStickTurn + 1, kKeyRight},
        {kPadLeftX, 32767, kKeyRight},
        {kPadLeftY, -32768, 0},  // up and down on the stick do nothing
        {kPadLeftY, 32767, 0},
        {kPadRightX, -32768, 0},
        {kPadRightTrigger, kPadTriggerPull, 0},
        {kPadRightTrigger, kPadTriggerPull + 1, kKeyThrust},
        {kPadLeftTrigger, 32767, kKeyShield},
        {kPadAxes, 32767, 0},  // an axis past the assignment
    };
    for (const Case& c : cases) {
        PadMapping pads;
        pads.Axis(1, c.axis, c.value);
        EXPECT_EQ(pads.HeldBits(), c.bits) << "axis " << c.axis << " at " << c.value;
    }
}

TEST(PadMapping, PadsCombineAndAPadUnpluggedOrReleasedHoldsNothing) {
    PadMapping pads;
    pads.Attach(1);
    pads.Attach(2);
    pads.Attach(2);
    EXPECT_EQ(pads.count(), 2);
    pads.Button(1, kPadA, true);
    pads.Axis(2, kPadLeftX, -32768);
    pads.Button(2, kPadA, true);
    EXPECT_EQ(pads.HeldBits(), kKeyFire | kKeyLeft);
    pads.Button(1, kPadA, false);
    EXPECT_EQ(pads.HeldBits(), kKeyFire | kKeyLeft);  // pad 2 still fires
    pads.Detach(2);
    EXPECT_EQ(pads.count(), 1);
    EXPECT_EQ(pads.HeldBits(), 0);
    pads.Button(1, kPadRightShoulder, true);
    pads.Axis(1, kPadLeftX, 32767);
    EXPECT_EQ(pads.HeldBits(), kKeyThrust | kKeyRight);
    pads.ReleaseAll();
    EXPECT_EQ(pads.HeldBits(), 0);
    // After release a button still held is seen pressed again, and asks again.
    EXPECT_EQ(pads.Button(1, kPadStart, true), (PadPress{kTypedEnter, false, std::nullopt}));
}

}  // namespace
}  // namespace pelko
