// The gamepad assignment: flight on the d-pad, stick, face buttons, shoulders and triggers;
// continue, quit and the prompts' answers on buttons that play no part in flight.
#include "platform/parts/pad_mapping.h"

#include <algorithm>

namespace pelko {

// Buttons add whatever bits their bindings give. The left stick's X axis and the triggers keep
// fixed roles. The stick must lean strictly past ±12000: -15000 turns left, but exactly -12000
// does nothing. A trigger past 8000 shields or thrusts. Vertical stick axes and the right stick
// add no bits.
uint8_t PadHeldBits(const PadState& pad, const Bindings& bindings) {
    const auto& a = pad.axes;
    uint8_t bits = 0;
    for (int b = 0; b < kPadButtons; ++b)
        if (pad.buttons[static_cast<size_t>(b)]) bits |= bindings.HeldBitsOfButton(b);
    if (a[kPadLeftX] < -kPadStickTurn) bits |= kKeyLeft;
    if (a[kPadLeftX] > kPadStickTurn) bits |= kKeyRight;
    if (a[kPadLeftTrigger] > kPadTriggerPull) bits |= kKeyShield;
    if (a[kPadRightTrigger] > kPadTriggerPull) bits |= kKeyThrust;
    return bits;
}

// A machine action takes the whole press, with no typed key and no quit. Otherwise every typed
// action is scanned: any kQuit sets quit, and the first action that yields a typed key supplies
// it.
PadPress PadButtonPress(int button, const Bindings& bindings) {
    PadPress press;
    press.machine = bindings.MachineActionOfButton(button);
    if (press.machine) return press;
    for (Action a : bindings.TypedActionsOfButton(button)) {
        if (a == Action::kQuit) press.quit = true;
        if (!press.typed) press.typed = TypedKeyOfAction(a);
    }
    return press;
}

// Find adds an empty state only for a pad not yet known, so attaching twice keeps one entry.
void PadMapping::Attach(int pad) { Find(pad); }

// Dropping the entry removes the pad's bits from HeldBits at once.
void PadMapping::Detach(int pad) {
    std::erase_if(pads_, [pad](const auto& p) { return p.first == pad; });
}

// Only an up-to-down change returns a press, so a repeated down report asks for nothing twice. An
// unknown pad gets an entry here.
PadPress PadMapping::Button(int pad, int button, bool down) {
    if (button < 0 || button >= kPadButtons) return {};
    PadState& state = Find(pad);
    const bool wasDown = state.buttons[button];
    state.buttons[button] = down;
    return down && !wasDown ? PadButtonPress(button, bindings_) : PadPress{};
}

void PadMapping::Axis(int pad, int axis, int value) {
    if (axis < 0 || axis >= kPadAxes) return;
    Find(pad).axes[axis] = value;
}

// Entries stay, so count() is unchanged, but every button and axis returns to rest.
void PadMapping::ReleaseAll() {
    for (auto& p : pads_) p.second = PadState{};
}

uint8_t PadMapping::HeldBits() const {
    uint8_t bits = 0;
    for (const auto& p : pads_) bits |= PadHeldBits(p.second, bindings_);
    return bits;
}

// Linear search that appends a fresh state for a new pad. The append may reallocate, so a
// reference returned earlier must not be kept across calls.
PadState& PadMapping::Find(int pad) {
    for (auto& p : pads_)
        if (p.first == pad) return p.second;
    pads_.emplace_back(pad, PadState{});
    return pads_.back().second;
}

}  // namespace pelko
