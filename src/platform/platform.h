// The stand-in for the old machine: display adapter, vertical retrace, held keys, key buffer,
// text screen, speaker and clock, and the one key vocabulary (held-key bits, typed-key codes)
// that machines and game share. The game library talks to the machine only through this
// interface; platform/sdl and platform/headless implement it.
#pragma once
#include <cstdint>
#include <string>

namespace pelko {

// What the display shows at a retrace: the plane (one colour index per pixel, linear
// addressing, see display/display.h), the display start, the palette and the blanking.
struct Frame {
    const uint8_t* plane = nullptr;  // kPlanePixels bytes
    int displayStartX = 0;           // 0..2047
    const uint8_t* palette = nullptr;  // 16 EGA colour values (bits rgbRGB, 0..63)
    bool blanked = false;
    // Counts the operations that may have changed what the display shows: drawing on the
    // plane, the palette, the display start and the blanking. A machine whose picture was made
    // at the same count need not make it again.
    uint64_t changes = 0;
};

// The held-keys byte that the keyboard scanner keeps: one bit per game function while its
// key is down, and bit 7 while the scanner is resident.
enum KeyBit : int {
    kKeyLeft = 1,        // turn anticlockwise
    kKeyRight = 2,       // turn clockwise
    kKeyShield = 4,      // shield, and the tractor beam on planets
    kKeyThrust = 8,
    kKeyFire = 16,
    kKeyContinue = 32,   // the guided tour's next page
    kKeyQuit = 64,
    kScannerResident = 128,
};

// A typed key as the BIOS keyboard buffer holds it: a character code, or 0 plus a scan code
// for cursor and function keys.
struct TypedKey {
    uint8_t ch = 0;
    uint8_t scan = 0;
    friend bool operator==(const TypedKey&, const TypedKey&) = default;
};

// Character codes of the keys that type control characters.
enum CharCode : uint8_t {
    kCharBackspace = 8, kCharTab = 9, kCharEnter = 13, kCharEsc = 27,
};

// BIOS scan codes: those that come with the control characters, and those of the extended
// keys, which come with character code 0.
enum ScanCode : uint8_t {
    kScanEsc = 0x01, kScanBackspace = 0x0E, kScanTab = 0x0F, kScanEnter = 0x1C,
    kScanF1 = 0x3B, kScanF10 = 0x44,
    kScanUp = 0x48, kScanLeft = 0x4B, kScanRight = 0x4D, kScanDown = 0x50,
};

// The typed keys that are not printable characters, as the key buffer holds them. A printable
// character c is {c, 0}.
inline constexpr TypedKey kTypedEsc{kCharEsc, kScanEsc};
inline constexpr TypedKey kTypedBackspace{kCharBackspace, kScanBackspace};
inline constexpr TypedKey kTypedEnter{kCharEnter, kScanEnter};
inline constexpr TypedKey kTypedTab{kCharTab, kScanTab};
inline constexpr TypedKey kTypedUp{0, kScanUp};
inline constexpr TypedKey kTypedDown{0, kScanDown};
inline constexpr TypedKey kTypedLeft{0, kScanLeft};
inline constexpr TypedKey kTypedRight{0, kScanRight};
inline constexpr int kFunctionKeys = 10;
// Function key n (1 .. kFunctionKeys).
constexpr TypedKey TypedFunctionKey(int n) { return {0, static_cast<uint8_t>(kScanF1 + n - 1)}; }
static_assert(TypedFunctionKey(kFunctionKeys).scan == kScanF10);

class Platform {
public:
    virtual ~Platform() = default;

    // Display adapter and video mode.
    virtual int GetVideoMode() = 0;
    virtual void SetVideoMode(int mode) = 0;
    virtual bool IsColourDisplay() = 0;
    virtual bool HasEga() = 0;

    // The frame the display shows; attached once by the display.
    void AttachFrame(const Frame* frame) { frame_ = frame; }

    // Waits for the next vertical retrace: presents the attached frame and pumps input.
    virtual void Retrace() = 0;

    // The held-keys byte that the keyboard scanner keeps (bit 7 set while it runs).
    virtual uint8_t ReadKeyFlags() = 0;
    // Takes the next typed key without waiting; false when the buffer is empty.
    virtual bool TakeKey(TypedKey& key) = 0;

    // The text screen.
    virtual void PrintLine(const std::string& line) = 0;
    virtual void ClearTextScreen() = 0;

    // The speaker's background tone queue: frequency in Hz, length in clock ticks
    // (1/18.2 s). A length of 0 silences the speaker and drops what is queued.
    virtual void QueueTone(double frequency, double ticks) = 0;

    // The time of day, read once to seed the random numbers.
    virtual uint64_t TimeOfDaySeed() = 0;

protected:
    const Frame* frame_ = nullptr;
};

}  // namespace pelko
