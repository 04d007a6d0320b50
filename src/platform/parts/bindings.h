// Which keys and gamepad buttons do what: the game's held keys, the typed keys it reads, and
// the machine's own keys (pause, fullscreen, settings, screenshot, volume). Several keys and
// buttons may share a function; a player changes them in the settings file or the settings
// overlay. Pure C++, shared by every machine with a keyboard or a pad.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace pelko {

enum class Action : int {
    // Held keys: each gives its bit of the held-keys byte while down.
    kLeft,
    kRight,
    kThrust,
    kShield,
    kFire,
    kContinue,
    // The quit key: the quit bit, and Esc typed.
    kQuit,
    // Typed keys: each puts its key into the key buffer when pressed.
    kEnter,
    kBackspace,
    kSound,
    kYes,
    kNo,
    // The machine's own keys, never seen by the game.
    kPause,
    kFullscreen,
    kSettings,
    kScreenshot,
    kVolumeDown,
    kVolumeUp,
    kCount,
};
inline constexpr int kActions = static_cast<int>(Action::kCount);

// Held, typed (kQuit counts as typed) or the machine's own.
enum class ActionKind { kHeld, kTyped, kMachine };
ActionKind KindOf(Action action);
// The name of an action in the settings file ("fire", "volume_up").
std::string_view ActionName(Action action);
std::optional<Action> ActionFromName(std::string_view name);
// The held-keys bit of a held action (0 for the others).
uint8_t HeldBitOf(Action action);
// The key a typed action puts into the key buffer.
std::optional<TypedKey> TypedKeyOfAction(Action action);

struct Bindings {
    // Per action, the key positions (USB HID usage codes) and the pad buttons (PadButton).
    std::array<std::vector<int>, kActions> keys{};
    std::array<std::vector<int>, kActions> buttons{};

    const std::vector<int>& KeysOf(Action a) const { return keys[static_cast<size_t>(a)]; }
    const std::vector<int>& ButtonsOf(Action a) const { return buttons[static_cast<size_t>(a)]; }

    // The held-keys bits a key position or a pad button gives.
    uint8_t HeldBitsOfKey(int position) const;
    uint8_t HeldBitsOfButton(int button) const;
    // The typed (or quit) actions and the machine action of a key or button, if any.
    std::vector<Action> TypedActionsOfKey(int position) const;
    std::vector<Action> TypedActionsOfButton(int button) const;
    std::optional<Action> MachineActionOfKey(int position) const;
    std::optional<Action> MachineActionOfButton(int button) const;

    // Makes `position` (or `button`) the one key of `action`. It leaves the other actions of
    // the same kind, and the machine's actions; made a machine key, it leaves every other
    // action, since the game never sees a machine key.
    void RebindKey(Action action, int position);
    void RebindButton(Action action, int button);

    friend bool operator==(const Bindings&, const Bindings&) = default;
};

// The keys and buttons as the game has always had them.
Bindings DefaultBindings();

}  // namespace pelko
