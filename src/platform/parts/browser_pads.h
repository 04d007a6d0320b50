// A browser's gamepads for the pad mapping: the Gamepad API reports each pad of the standard
// mapping as button values and stick axes, polled rather than sent as events. These turn such
// a report into the mapping's buttons and axes, and a change between two reports into the
// presses and releases the window would have had. Pure C++, so the rules are checked without
// a browser.
#pragma once
#include <array>
#include <vector>

#include "platform/parts/pad_mapping.h"

namespace pelko {

// The standard mapping's buttons: the face buttons, shoulders, triggers, Back and Start, the
// sticks' presses, the d-pad and the guide button.
inline constexpr int kStandardButtons = 17;
inline constexpr int kStandardAxes = 4;

// One pad as the page read it: each button's value (0 to 1; a button pressed without an
// analogue value reads 1) and the sticks' axes (-1 to 1, up and left negative).
struct BrowserPad {
    int index = 0;  // the page's number for the pad
    std::array<double, kStandardButtons> buttons{};
    std::array<double, kStandardAxes> axes{};
};

// The pad in the mapping's terms: its buttons in SDL's order, the sticks and the triggers
// (the standard mapping's buttons 6 and 7) on the mapping's scales.
PadState StandardPadState(const BrowserPad& pad);

// Every pad the page reports, kept between two reports: pads that appear are attached, those
// that are gone detached, and each button that goes down or up and each axis that moves is
// handed to the mapping as the window's events would be.
class BrowserPads {
public:
    // What a report changed: the presses of buttons that went down (what each asks for) and
    // whether any went down at all.
    struct Changes {
        std::vector<PadPress> presses;
        bool anyDown = false;
    };
    // With `swallowPresses`, buttons that go down are noted but not handed on: the press that
    // lets a pause go goes no further.
    Changes Update(const std::vector<BrowserPad>& pads, PadMapping& mapping, bool swallowPresses = false);

private:
    std::vector<std::pair<int, PadState>> known_;
};

}  // namespace pelko
