// The settings overlay without a window: moving through its lines, changing values, waiting
// for a new key, and what it draws on a small fixture.
#include <gtest/gtest.h>

#include <vector>

#include "platform/parts/key_mapping.h"
#include "platform/parts/pad_mapping.h"
#include "platform/parts/settings_overlay.h"

namespace pelko {
namespace {

TEST(SettingsOverlay, MovesChangesRebindsAndCloses) {
    SettingsOverlay o;
    Settings s;
    o.Input(OverlayInput::kDown, s);  // closed: nothing happens
    EXPECT_EQ(o.selected(), 0);
    o.Open();
    o.Input(OverlayInput::kUp, s);  // up from the first line wraps to the last
    EXPECT_EQ(o.selected(), SettingsOverlay::kCloseLine);
    o.Input(OverlayInput::kDown, s);
    const int fire = static_cast<int>(Action::kFire);
    for (int i = 0; i < fire; ++i) o.Input(OverlayInput::kDown, s);
    // Choosing a function waits for its key; left and right wait too, Esc keeps the old keys.
    o.Input(OverlayInput::kChoose, s);
    EXPECT_EQ(o.waiting(), Action::kFire);
    o.Input(OverlayInput::kDown, s);
    EXPECT_EQ(o.selected(), fire);
    o.Input(OverlayInput::kBack, s);
    EXPECT_FALSE(o.waiting());
    EXPECT_TRUE(o.open());
    o.Input(OverlayInput::kChoose, s);
    EXPECT_TRUE(o.TakeKey(kPosA, s));
    EXPECT_EQ(s.bindings.KeysOf(Action::kFire), std::vector<int>{kPosA});
    EXPECT_FALSE(o.TakeKey(kPosD, s));  // no longer waiting
    o.Input(OverlayInput::kChoose, s);
    EXPECT_TRUE(o.TakeButton(kPadX, s));
    EXPECT_EQ(s.bindings.ButtonsOf(Action::kFire), std::vector<int>{kPadX});
    // X still answers no: a held function and a typed one may share a button.
    EXPECT_EQ(s.bindings.ButtonsOf(Action::kNo), std::vector<int>{kPadX});

    auto go = [&](int line) {
        while (o.selected() != line) o.Input(OverlayInput::kDown, s);
    };
    go(SettingsOverlay::kVolumeLine);
    o.Input(OverlayInput::kLeft, s);
    EXPECT_EQ(s.volume, 90);
    for (int i = 0; i < 12; ++i) o.Input(OverlayInput::kLeft, s);
    EXPECT_EQ(s.volume, 0);
    o.Input(OverlayInput::kRight, s);
    EXPECT_EQ(s.volume, 10);
    go(SettingsOverlay::kScalingLine);
    o.Input(OverlayInput::kRight, s);
    EXPECT_TRUE(s.window.integerScale);
    go(SettingsOverlay::kFullscreenLine);
    o.Input(OverlayInput::kChoose, s);
    EXPECT_TRUE(s.window.fullscreen);
    go(SettingsOverlay::kPauseMarkLine);
    o.Input(OverlayInput::kLeft, s);
    EXPECT_FALSE(s.window.pauseMark);
    go(SettingsOverlay::kDefaultsLine);
    o.Input(OverlayInput::kChoose, s);
    EXPECT_EQ(s.bindings, DefaultBindings());
    EXPECT_EQ(s.volume, 10);  // the defaults line is the keys' and buttons' alone
    go(SettingsOverlay::kCloseLine);
    o.Input(OverlayInput::kChoose, s);
    EXPECT_FALSE(o.open());
}

TEST(SettingsOverlay, DrawsItsPanelWithTheChosenLineHighlighted) {
    std::vector<uint32_t> argb(640 * 350, 0xFF123456u);
    SettingsOverlay o;
    Settings s;
    o.Open();
    o.Input(OverlayInput::kDown, s);  // "right" is chosen
    DrawSettingsOverlay(o, s, argb.data(), 640);
    auto at = [&](int x, int y) { return argb[static_cast<size_t>(y) * 640 + x]; };
    const OverlayRect r = SettingsOverlayRect();
    EXPECT_EQ(at(r.x - 2, r.y), 0xFF123456u);  // the picture around it stays
    EXPECT_EQ(at(r.x - 1, r.y), kOverlayFrame);
    EXPECT_EQ(at(r.x + 1, r.y + 1), kOverlayGround);
    // The chosen line's letters are in the chosen colour, the others in the ink.
    auto colours = [&](int line) {
        int ink = 0, chosen = 0;
        for (int y = OverlayLineY(line); y < OverlayLineY(line) + 7; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) {
                ink += at(x, y) == kOverlayInk;
                chosen += at(x, y) == kOverlaySelected;
            }
        return std::pair(ink, chosen);
    };
    EXPECT_EQ(colours(1).first, 0);
    EXPECT_GT(colours(1).second, 40);
    EXPECT_GT(colours(0).first, 40);
    EXPECT_EQ(colours(0).second, 0);
    EXPECT_EQ(OverlayLineText(static_cast<int>(Action::kFire), s).substr(0, 30), "FIRE        SPACE, LEFTCTRL, R");
    EXPECT_EQ(OverlayLineText(SettingsOverlay::kVolumeLine, s), "VOLUME      < 100 >");
}

}  // namespace
}  // namespace pelko
