// The standard gamepad mapping of browsers in the window's terms, and the changes between two
// reports as the window's button and axis events.
#include "platform/parts/browser_pads.h"

#include <algorithm>
#include <cmath>

namespace pelko {

namespace {

// The standard mapping's button numbers for each of the mapping's buttons.
constexpr int kStandardIndex[kPadButtons] = {
    0,   // A
    1,   // B
    2,   // X
    3,   // Y
    8,   // Back (select)
    16,  // guide
    9,   // Start
    10,  // left stick
    11,  // right stick
    4,   // left shoulder
    5,   // right shoulder
    12,  // d-pad up
    13,  // d-pad down
    14,  // d-pad left
    15,  // d-pad right
};
constexpr int kStandardLeftTrigger = 6, kStandardRightTrigger = 7;
// A button counts as down from half way: what browsers report as pressed for analogue ones.
constexpr double kPressed = 0.5;

int Scaled(double v) { return static_cast<int>(std::lround(std::clamp(v, -1.0, 1.0) * 32767)); }

}  // namespace

PadState StandardPadState(const BrowserPad& pad) {
    PadState s;
    for (int b = 0; b < kPadButtons; ++b) s.buttons[b] = pad.buttons[kStandardIndex[b]] >= kPressed;
    s.axes[kPadLeftX] = Scaled(pad.axes[0]);
    s.axes[kPadLeftY] = Scaled(pad.axes[1]);
    s.axes[kPadRightX] = Scaled(pad.axes[2]);
    s.axes[kPadRightY] = Scaled(pad.axes[3]);
    s.axes[kPadLeftTrigger] = Scaled(pad.buttons[kStandardLeftTrigger]);
    s.axes[kPadRightTrigger] = Scaled(pad.buttons[kStandardRightTrigger]);
    return s;
}

BrowserPads::Changes BrowserPads::Update(const std::vector<BrowserPad>& pads, PadMapping& mapping,
                                         bool swallowPresses) {
    Changes changes;
    // Pads no longer reported are gone: what they held is let go.
    std::erase_if(known_, [&](const auto& k) {
        const bool gone =
            std::none_of(pads.begin(), pads.end(), [&](const BrowserPad& p) { return p.index == k.first; });
        if (gone) mapping.Detach(k.first);
        return gone;
    });
    for (const BrowserPad& pad : pads) {
        auto known = std::find_if(known_.begin(), known_.end(), [&](const auto& k) { return k.first == pad.index; });
        if (known == known_.end()) {
            mapping.Attach(pad.index);
            known_.emplace_back(pad.index, PadState{});
            known = known_.end() - 1;
        }
        PadState& before = known->second;
        const PadState now = StandardPadState(pad);
        for (int b = 0; b < kPadButtons; ++b) {
            if (now.buttons[b] == before.buttons[b]) continue;
            if (now.buttons[b]) {
                changes.anyDown = true;
                if (swallowPresses) continue;
            }
            const PadPress press = mapping.Button(pad.index, b, now.buttons[b]);
            if (press.typed || press.quit) changes.presses.push_back(press);
        }
        for (int a = 0; a < kPadAxes; ++a)
            if (now.axes[a] != before.axes[a]) mapping.Axis(pad.index, a, now.axes[a]);
        before = now;
    }
    return changes;
}

}  // namespace pelko
