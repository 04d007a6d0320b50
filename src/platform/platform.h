// The stand-in for the old machine: display adapter, vertical retrace, held keys, key buffer,
// text screen, speaker and clock. The game library talks to the machine only through this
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
};

// A typed key as the BIOS keyboard buffer holds it: a character code, or 0 plus a scan code
// for cursor and function keys.
struct TypedKey {
    uint8_t ch = 0;
    uint8_t scan = 0;
};

// Scan codes of the extended keys, as the BIOS reports them with character code 0.
enum ScanCode : uint8_t {
    kScanF1 = 0x3B, kScanF10 = 0x44,
    kScanUp = 0x48, kScanLeft = 0x4B, kScanRight = 0x4D, kScanDown = 0x50,
};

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
