// Gamepads as the game sees them: which held-keys bits a pad's buttons and sticks hold, and
// what its buttons type into the key buffer. Pure C++, fed with the button and axis numbers
// of SDL's game controllers (a browser page's standard gamepad has the same buttons). The
// buttons follow the player's bindings; the sticks and triggers keep their functions. By default:
//
//   d-pad left / right, left stick    turn anticlockwise / clockwise
//   A (bottom face button)            fire
//   B (right face button)             shield, and the tractor beam on planets
//   right trigger, right shoulder     thrust (also d-pad up)
//   left trigger, left shoulder       shield (also d-pad down)
//   Start                             continue (held), and Enter (typed)
//   Back                              quit, as Esc
//   Y (top face button)               types Y;  X (left face button) types N
//   Guide                             the settings overlay (the machine's own)
//
// The buttons used in flight type nothing, so that flying never answers a prompt.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/parts/bindings.h"
#include "platform/platform.h"

namespace pelko {

// The buttons of a game controller, in SDL's order.
// clang-format off
enum PadButton : int {
    kPadA, kPadB, kPadX, kPadY, kPadBack, kPadGuide, kPadStart, kPadLeftStick, kPadRightStick,
    kPadLeftShoulder, kPadRightShoulder, kPadUp, kPadDown, kPadLeft, kPadRight,
    kPadButtons,
};
// clang-format on

// Its axes, in SDL's order: sticks from -32768 to 32767 (up and left negative), triggers from
// 0 to 32767.
// clang-format off
enum PadAxis : int {
    kPadLeftX, kPadLeftY, kPadRightX, kPadRightY, kPadLeftTrigger, kPadRightTrigger,
    kPadAxes,
};
// clang-format on

// What pressing a button asks for besides its held bits.
struct PadPress {
    std::optional<TypedKey> typed;  // the key it puts into the key buffer
    bool quit = false;              // it is the quit key, as Esc is
    std::optional<Action> machine;  // a machine's own action (settings, pause, ...), not the game's
    friend bool operator==(const PadPress&, const PadPress&) = default;
};

// One pad's buttons and axes as last reported.
struct PadState {
    std::array<bool, kPadButtons> buttons{};
    std::array<int, kPadAxes> axes{};
};

// How far the left stick leans before it turns the ship, and how far a trigger is pulled
// before it counts (of 32767): a worn stick at rest never steers.
inline constexpr int kPadStickTurn = 12000;
inline constexpr int kPadTriggerPull = 8000;

// The held-keys bits of one pad's state.
uint8_t PadHeldBits(const PadState& pad, const Bindings& bindings = DefaultBindings());
// What pressing `button` types or asks for; nothing for the flight buttons.
PadPress PadButtonPress(int button, const Bindings& bindings = DefaultBindings());

// Every pad plugged in, by the number the window gives it.
class PadMapping {
public:
    // The buttons' assignment (the default one until set).
    void SetBindings(const Bindings& bindings) { bindings_ = bindings; }

    void Attach(int pad);
    // The pad is gone: what it held is let go.
    void Detach(int pad);
    // A button goes down or up; a press returns what it asks for besides its held bits.
    PadPress Button(int pad, int button, bool down);
    void Axis(int pad, int axis, int value);
    // Every pad counts as let go (their releases will go to another window).
    void ReleaseAll();
    // The held-keys bits of all pads together.
    uint8_t HeldBits() const;
    int count() const { return static_cast<int>(pads_.size()); }

private:
    PadState& Find(int pad);
    std::vector<std::pair<int, PadState>> pads_;
    Bindings bindings_ = DefaultBindings();
};

}  // namespace pelko
