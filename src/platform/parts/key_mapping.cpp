// The key assignment and the rules of the held-keys byte and the key buffer.
#include "platform/parts/key_mapping.h"

#include <algorithm>

namespace pelko {

namespace {

// What a key puts into the key buffer that no typed action of its own gives: cursor and
// function keys as 0 plus a scan code, Tab with its scan code, as the BIOS would.
bool FixedTypedKeyOf(int position, TypedKey& key) {
    // clang-format off
    switch (position) {
        case kPosTab: key = kTypedTab; return true;
        case kPosUp: key = kTypedUp; return true;
        case kPosDown: key = kTypedDown; return true;
        case kPosLeft: key = kTypedLeft; return true;
        case kPosRight: key = kTypedRight; return true;
        default: break;
    }
    // clang-format on
    if (position >= kPosF1 && position <= kPosF10) {
        key = TypedFunctionKey(position - kPosF1 + 1);
        return true;
    }
    return false;
}

bool IsHeldPosition(int position) { return position >= 0 && position < KeyMapping::kPositions; }

}  // namespace

// Window conveniences, not the game's: fullscreen on F11 and Alt+Enter.
bool IsWindowKey(const KeyDown& key) {
    return key.position == kPosF11 || (key.alt && (key.position == kPosEnter || key.position == kPosKeypadEnter));
}

bool KeyMapping::IsFullscreenKey(const KeyDown& key) const {
    return bindings_.MachineActionOfKey(key.position) == Action::kFullscreen ||
           (key.alt && (key.position == kPosEnter || key.position == kPosKeypadEnter));
}

// The typed actions of the key (Esc, Enter, Backspace, the sound's F2, ...), or else what its
// position types on every layout. A key bound to several typed actions types the first.
bool KeyMapping::TypedKeyOf(int position, TypedKey& key) const {
    for (Action a : bindings_.TypedActionsOfKey(position)) {
        key = *TypedKeyOfAction(a);
        return true;
    }
    return FixedTypedKeyOf(position, key);
}

WindowKey KeyMapping::Press(const KeyDown& key) {
    if (IsFullscreenKey(key)) return key.repeat ? WindowKey::kNone : WindowKey::kToggleFullscreen;
    const std::vector<Action> actions = bindings_.TypedActionsOfKey(key.position);
    if (std::find(actions.begin(), actions.end(), Action::kQuit) != actions.end()) quitRequested_ = true;
    // Held keys go by position whatever the layout prints on them; the text the key types
    // follows as its own event. A flight key that types S still types nothing: it steers and
    // leaves the sound alone. One that types Y or N does type it, so that it answers the
    // prompts; in flight the game ignores those letters.
    flightKeyTypesS_ = bindings_.HeldBitsOfKey(key.position) != 0 && (key.symbol == U's' || key.symbol == U'S');
    if (!key.repeat && IsHeldPosition(key.position)) {
        heldBits_[key.position] = bindings_.HeldBitsOfKey(key.position);
        // A tap shorter than a frame is still seen once: the game reads the byte only a few
        // times a frame, and a quick press of fire or continue must not get lost.
        tappedBits_ |= heldBits_[key.position];
    }
    TypedKey typed;
    if (TypedKeyOf(key.position, typed)) PushKey(typed);
    return WindowKey::kNone;
}

void KeyMapping::Release(int position) {
    if (IsHeldPosition(position)) heldBits_[position] = 0;
}

void KeyMapping::Type(std::string_view text) {
    for (char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (flightKeyTypesS_ && (c == 's' || c == 'S')) continue;
        if (c >= 32 && c < 127) PushKey({c, 0});
    }
    flightKeyTypesS_ = false;
}

void KeyMapping::CloseRequested() {
    quitRequested_ = true;
    PushKey(kTypedEsc, true);
}

void KeyMapping::SetPadBits(uint8_t bits) {
    tappedBits_ |= static_cast<uint8_t>(bits & ~padBits_);
    padBits_ = bits;
}

void KeyMapping::ReleaseAll() {
    std::fill(std::begin(heldBits_), std::end(heldBits_), 0);
    padBits_ = 0;
}

void KeyMapping::FocusLost() {
    ReleaseAll();
    tappedBits_ = 0;
}

uint8_t KeyMapping::ReadKeyFlags() {
    uint8_t flags = kScannerResident;  // the scanner is always resident here
    for (uint8_t b : heldBits_) flags |= b;
    flags |= padBits_ | tappedBits_;
    tappedBits_ = 0;
    if (quitRequested_) flags |= kKeyQuit;
    return flags;
}

bool KeyMapping::TakeKey(TypedKey& key) {
    if (buffer_.empty()) return false;
    key = buffer_.front();
    buffer_.pop_front();
    return true;
}

void KeyMapping::PushKey(TypedKey key, bool always) {
    if (buffer_.size() < kKeyBufferSize || always) buffer_.push_back(key);
}

}  // namespace pelko
