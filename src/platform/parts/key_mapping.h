// The keyboard as the game sees it, kept from a window's key events: the scanner's held-keys
// byte and the BIOS key buffer. Pure C++ with no window system in it, so any machine that has
// key events (the SDL window, a browser page) can feed it, and a test can drive it directly.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>

#include "platform/parts/bindings.h"
#include "platform/platform.h"

namespace pelko {

// Key positions are USB HID keyboard usage codes: the place of a key on the keyboard, whatever
// its layout prints on it. SDL's scan codes are these same numbers.
// clang-format off
enum KeyPosition : int {
    kPosA = 4, kPosD = 7, kPosW = 26,
    kPosEnter = 40, kPosEsc = 41, kPosBackspace = 42, kPosTab = 43, kPosSpace = 44,
    kPosF1 = 58, kPosF2 = 59, kPosF10 = 67, kPosF11 = 68, kPosF12 = 69, kPosPause = 72,
    kPosPageUp = 75, kPosPageDown = 78, kPosRight = 79, kPosLeft = 80, kPosDown = 81, kPosUp = 82,
    kPosKeypadEnter = 88,
    kPosLeftCtrl = 224, kPosLeftShift = 225, kPosRightCtrl = 228,
};
// clang-format on

// A key going down, as the window reports it.
struct KeyDown {
    int position = 0;     // a KeyPosition
    char32_t symbol = 0;  // what the key means in the current layout, unshifted ('s', '\r'); 0 if nothing
    bool repeat = false;  // a typematic repeat of a key held down
    bool alt = false;     // an Alt key is held
};

// What a key asks of the window itself; such keys never reach the game.
enum class WindowKey { kNone, kToggleFullscreen };

// Whether a key is one of the window's own with the default keys (F11, Alt+Enter), which never
// reach the game.
bool IsWindowKey(const KeyDown& key);

class KeyMapping {
public:
    // What the BIOS keyboard buffer holds; keys typed into a full buffer are lost.
    static constexpr size_t kKeyBufferSize = 15;
    // Key positions beyond this are never held keys.
    static constexpr int kPositions = 512;

    // The keys' assignment (the default one until set).
    void SetBindings(const Bindings& bindings) { bindings_ = bindings; }
    const Bindings& bindings() const { return bindings_; }
    // Whether a key toggles fullscreen: its fullscreen key, or Alt+Enter.
    bool IsFullscreenKey(const KeyDown& key) const;

    // A key pressed, or repeating while held.
    WindowKey Press(const KeyDown& key);
    void Release(int position);
    // Text the window typed (UTF-8), which follows the key press that typed it. The BIOS buffer
    // holds single bytes, so only printable ASCII gets through; so does no S typed by a key in
    // a flight position: that key steers, it does not switch the sound.
    void Type(std::string_view text);
    // Closing the window is the quit key; the Esc it types also ends a prompt that reads only
    // typed keys, even when the buffer is full.
    void CloseRequested();
    // The held-keys bits of the gamepads, all of them together; a bit newly set counts as a
    // tap as well, like a key press.
    void SetPadBits(uint8_t bits);
    // A typed key from elsewhere than the keyboard (a gamepad button).
    void PushTyped(TypedKey key) { PushKey(key); }
    // The quit key, as Esc asks for it.
    void RequestQuit() { quitRequested_ = true; }
    // Every key counts as up (the window went away).
    void ReleaseAll();
    // The key releases will go to another window: every key counts as up, and taps not yet
    // read are forgotten.
    void FocusLost();

    // The held-keys byte: the bits of the keys held now and of those tapped since the last
    // read, the quit bit once quit was asked for, and the scanner's resident bit.
    uint8_t ReadKeyFlags();
    // Takes the next typed key; false when the buffer is empty.
    bool TakeKey(TypedKey& key);

private:
    void PushKey(TypedKey key, bool always = false);
    // What a key that types no text puts into the key buffer.
    bool TypedKeyOf(int position, TypedKey& key) const;

    Bindings bindings_ = DefaultBindings();
    uint8_t heldBits_[kPositions] = {};  // per key position: the held-keys bits its key gives
    uint8_t tappedBits_ = 0;             // bits of keys pressed since the byte was last read
    uint8_t padBits_ = 0;                // bits the gamepads hold
    bool quitRequested_ = false;
    bool flightKeyTypesS_ = false;  // the last key pressed is in a flight position and types S
    std::deque<TypedKey> buffer_;
};

}  // namespace pelko
