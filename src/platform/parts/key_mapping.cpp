// The key assignment and the rules of the held-keys byte and the key buffer.
#include "platform/parts/key_mapping.h"

#include <algorithm>

namespace pelko {

namespace {

// The held-keys bits of each key of the default assignment: arrows with Space or Right Ctrl for
// the right hand, W, A, D with Left Shift and Space for the left.
uint8_t HeldBitsOf(int position) {
    // clang-format off
    switch (position) {
        case kPosLeft: case kPosA: return kKeyLeft;
        case kPosRight: case kPosD: return kKeyRight;
        case kPosDown: case kPosLeftShift: return kKeyShield;
        case kPosUp: case kPosW: return kKeyThrust;
        case kPosSpace: case kPosLeftCtrl: case kPosRightCtrl: return kKeyFire;
        case kPosEnter: case kPosKeypadEnter: return kKeyContinue;
        default: return 0;
    }
    // clang-format on
}

// What a key that types no text puts into the key buffer, as the BIOS would: control
// characters with their scan codes, cursor and function keys as 0 plus a scan code.
bool TypedKeyOf(int position, TypedKey& key) {
    // clang-format off
    switch (position) {
        case kPosEsc: key = kTypedEsc; return true;
        case kPosBackspace: key = kTypedBackspace; return true;
        case kPosEnter: case kPosKeypadEnter: key = kTypedEnter; return true;
        case kPosTab: key = kTypedTab; return true;
        case kPosUp: key = kTypedUp; return true;
        case kPosDown: key = kTypedDown; return true;
        case kPosLeft: key = kTypedLeft; return true;
        case kPosRight: key = kTypedRight; return true;
        default: break;
    }
    // clang-format on
    // F2 switches the sound on every layout, even where the S key's place is a flight key.
    if (position == kPosF2) {
        key = {'S', 0};
        return true;
    }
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

WindowKey KeyMapping::Press(const KeyDown& key) {
    if (IsWindowKey(key)) return key.repeat ? WindowKey::kNone : WindowKey::kToggleFullscreen;
    if (key.position == kPosEsc) quitRequested_ = true;
    // Held keys go by position whatever the layout prints on them; the text the key types
    // follows as its own event. A flight key that types S still types nothing: it steers and
    // leaves the sound alone. One that types Y or N does type it, so that it answers the
    // prompts; in flight the game ignores those letters.
    flightKeyTypesS_ = HeldBitsOf(key.position) != 0 && (key.symbol == U's' || key.symbol == U'S');
    if (!key.repeat && IsHeldPosition(key.position)) {
        heldBits_[key.position] = HeldBitsOf(key.position);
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
