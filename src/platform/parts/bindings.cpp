// The default assignment and the lookups and rebinding over it.
#include "platform/parts/bindings.h"

#include <algorithm>

#include "platform/parts/key_mapping.h"
#include "platform/parts/pad_mapping.h"

namespace pelko {

namespace {

// Indexed by Action, so the names must stay in the enum's order; ActionName reads it by index and
// ActionFromName searches it.
constexpr std::string_view kNames[kActions] = {
    "left",  "right", "thrust", "shield", "fire",       "continue", "quit",       "enter",       "backspace",
    "sound", "yes",   "no",     "pause",  "fullscreen", "settings", "screenshot", "volume_down", "volume_up",
};

size_t At(Action a) { return static_cast<size_t>(a); }

// Gathers the actions that pass `pred` in enum order, so callers that take only the front get the
// lowest-numbered action.
template <typename Pred>
std::vector<Action> Matching(Pred pred) {
    std::vector<Action> out;
    for (int i = 0; i < kActions; ++i)
        if (pred(static_cast<Action>(i))) out.push_back(static_cast<Action>(i));
    return out;
}

bool Has(const std::vector<int>& list, int code) { return std::find(list.begin(), list.end(), code) != list.end(); }

// Clears `code` from every action it may not share with `action`, then makes it that action's only
// entry. Rebinding Fire to Space, for example, drops Space from every held and every machine
// action but leaves it on typed ones such as Enter; rebinding a machine action such as Pause drops
// it from all.
void Rebind(std::array<std::vector<int>, kActions>& lists, Action action, int code) {
    const ActionKind kind = KindOf(action);
    for (int i = 0; i < kActions; ++i) {
        const auto other = static_cast<Action>(i);
        const ActionKind otherKind = KindOf(other);
        if (kind == ActionKind::kMachine || otherKind == kind || otherKind == ActionKind::kMachine)
            std::erase(lists[static_cast<size_t>(i)], code);
    }
    lists[At(action)] = {code};
}

}  // namespace

// Relies on the enum's order: kLeft through kContinue are held, kQuit through kNo typed, and
// everything after machine. Reordering Action changes the kinds.
ActionKind KindOf(Action action) {
    if (action <= Action::kContinue) return ActionKind::kHeld;
    if (action <= Action::kNo) return ActionKind::kTyped;
    return ActionKind::kMachine;
}

// Needs an action below kCount, since it indexes kNames directly.
std::string_view ActionName(Action action) { return kNames[At(action)]; }

// Exact, case-sensitive match by linear search; a name not in the table gives nullopt.
std::optional<Action> ActionFromName(std::string_view name) {
    for (int i = 0; i < kActions; ++i)
        if (kNames[i] == name) return static_cast<Action>(i);
    return std::nullopt;
}

uint8_t HeldBitOf(Action action) {
    switch (action) {
        case Action::kLeft:
            return kKeyLeft;
        case Action::kRight:
            return kKeyRight;
        case Action::kThrust:
            return kKeyThrust;
        case Action::kShield:
            return kKeyShield;
        case Action::kFire:
            return kKeyFire;
        case Action::kContinue:
            return kKeyContinue;
        default:
            return 0;
    }
}

// kQuit types Esc; Sound, Yes and No type their upper-case letters.
std::optional<TypedKey> TypedKeyOfAction(Action action) {
    switch (action) {
        case Action::kQuit:
            return kTypedEsc;
        case Action::kEnter:
            return kTypedEnter;
        case Action::kBackspace:
            return kTypedBackspace;
        case Action::kSound:
            return TypedKey{'S', 0};
        case Action::kYes:
            return TypedKey{'Y', 0};
        case Action::kNo:
            return TypedKey{'N', 0};
        default:
            return std::nullopt;
    }
}

// ORs the bits of every held action bound to the key; the loop stops at kContinue, so kQuit gives
// no bit here.
uint8_t Bindings::HeldBitsOfKey(int position) const {
    uint8_t bits = 0;
    for (int i = 0; i <= static_cast<int>(Action::kContinue); ++i)
        if (Has(keys[static_cast<size_t>(i)], position)) bits |= HeldBitOf(static_cast<Action>(i));
    return bits;
}

uint8_t Bindings::HeldBitsOfButton(int button) const {
    uint8_t bits = 0;
    for (int i = 0; i <= static_cast<int>(Action::kContinue); ++i)
        if (Has(buttons[static_cast<size_t>(i)], button)) bits |= HeldBitOf(static_cast<Action>(i));
    return bits;
}

// Can return several actions, in enum order; by default the Enter position gives only kEnter,
// since kContinue is held.
std::vector<Action> Bindings::TypedActionsOfKey(int position) const {
    return Matching([&](Action a) { return KindOf(a) == ActionKind::kTyped && Has(KeysOf(a), position); });
}

std::vector<Action> Bindings::TypedActionsOfButton(int button) const {
    return Matching([&](Action a) { return KindOf(a) == ActionKind::kTyped && Has(ButtonsOf(a), button); });
}

// Rebinding keeps a machine key on one action, but lists set otherwise may share one; the
// lowest-numbered action then wins.
std::optional<Action> Bindings::MachineActionOfKey(int position) const {
    const auto found =
        Matching([&](Action a) { return KindOf(a) == ActionKind::kMachine && Has(KeysOf(a), position); });
    return found.empty() ? std::nullopt : std::optional<Action>(found.front());
}

std::optional<Action> Bindings::MachineActionOfButton(int button) const {
    const auto found =
        Matching([&](Action a) { return KindOf(a) == ActionKind::kMachine && Has(ButtonsOf(a), button); });
    return found.empty() ? std::nullopt : std::optional<Action>(found.front());
}

// Both go through the same Rebind, so keys and pad buttons follow one sharing rule.
void Bindings::RebindKey(Action action, int position) { Rebind(keys, action, position); }
void Bindings::RebindButton(Action action, int button) { Rebind(buttons, action, button); }

// Arrows with Space or Right Ctrl for the right hand, W, A, D with Left Shift and Space for the
// left; on a pad, flight on the d-pad, face buttons and shoulders, and the prompts' answers on
// buttons that play no part in flight.
Bindings DefaultBindings() {
    Bindings b;
    auto keys = [&](Action a, std::vector<int> list) { b.keys[At(a)] = std::move(list); };
    auto buttons = [&](Action a, std::vector<int> list) { b.buttons[At(a)] = std::move(list); };
    keys(Action::kLeft, {kPosLeft, kPosA});
    keys(Action::kRight, {kPosRight, kPosD});
    keys(Action::kThrust, {kPosUp, kPosW});
    keys(Action::kShield, {kPosDown, kPosLeftShift});
    keys(Action::kFire, {kPosSpace, kPosLeftCtrl, kPosRightCtrl});
    // Enter is both the held continue key and the typed Enter; the two kinds may share a key, and
    // Rebind keeps that sharing.
    keys(Action::kContinue, {kPosEnter, kPosKeypadEnter});
    keys(Action::kQuit, {kPosEsc});
    keys(Action::kEnter, {kPosEnter, kPosKeypadEnter});
    keys(Action::kBackspace, {kPosBackspace});
    keys(Action::kSound, {kPosF2});
    keys(Action::kPause, {kPosPause});
    keys(Action::kFullscreen, {kPosF11});
    keys(Action::kSettings, {kPosF1});
    keys(Action::kScreenshot, {kPosF12});
    keys(Action::kVolumeDown, {kPosPageDown});
    keys(Action::kVolumeUp, {kPosPageUp});
    // Sound, Fullscreen, Pause, Screenshot and the volume actions get no pad button by default.
    buttons(Action::kLeft, {kPadLeft});
    buttons(Action::kRight, {kPadRight});
    buttons(Action::kThrust, {kPadRightShoulder, kPadUp});
    buttons(Action::kShield, {kPadB, kPadLeftShoulder, kPadDown});
    buttons(Action::kFire, {kPadA});
    // Start, like Enter on the keyboard, is both continue and the typed Enter.
    buttons(Action::kContinue, {kPadStart});
    buttons(Action::kQuit, {kPadBack});
    buttons(Action::kEnter, {kPadStart});
    // Yes and No sit on Y and X, which no flight action uses, so answering a prompt never steers.
    buttons(Action::kYes, {kPadY});
    buttons(Action::kNo, {kPadX});
    buttons(Action::kSettings, {kPadGuide});
    return b;
}

}  // namespace pelko
