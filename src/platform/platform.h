// The stand-in for the old machine: display adapter, vertical retrace, held keys, key buffer,
// text screen, speaker and clock, and the one key vocabulary (held-key bits, typed-key codes)
// that machines and game share. The game talks to the machine only through this contract, and
// the contract keeps its own rules: a machine implements a few hooks, and one that wraps
// another forwards through ForwardingMachine.
#pragma once
#include <cstdint>
#include <string>

#include "platform/frame.h"

namespace pelko {

// The held-keys byte that the keyboard scanner keeps: one bit per game function while its
// key is down, and bit 7 while the scanner is resident.
enum KeyBit : int {
    kKeyLeft = 1,    // turn anticlockwise
    kKeyRight = 2,   // turn clockwise
    kKeyShield = 4,  // shield, and the tractor beam on planets
    kKeyThrust = 8,
    kKeyFire = 16,
    kKeyContinue = 32,  // the guided tour's next page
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
    kCharBackspace = 8,
    kCharTab = 9,
    kCharEnter = 13,
    kCharEsc = 27,
};

// BIOS scan codes: those that come with the control characters, and those of the extended
// keys, which come with character code 0.
enum ScanCode : uint8_t {
    kScanEsc = 0x01,
    kScanBackspace = 0x0E,
    kScanTab = 0x0F,
    kScanEnter = 0x1C,
    kScanF1 = 0x3B,
    kScanF10 = 0x44,
    kScanUp = 0x48,
    kScanLeft = 0x4B,
    kScanRight = 0x4D,
    kScanDown = 0x50,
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

// The speaker's clock: tone lengths count its ticks, 18.2 a second.
inline constexpr double kSpeakerTicksPerSecond = 18.2;
constexpr double ToneSeconds(double ticks) { return ticks / kSpeakerTicksPerSecond; }

// Which retrace a machine's retrace hook is asked for: one the game waits for, or one that
// passes while the game polls the keys without waiting for any (see Platform::kIdlePolls).
enum class RetraceKind { kGame, kIdle };

class Platform {
public:
    // Polls of the keys with no retrace between them that count as one retrace: the game then
    // waits for a key, and every machine lets one retrace pass, so that the waiting loop sees
    // time go by as it would on the old machine. The same rule on every machine keeps a wait
    // at a prompt as many retraces long in the window, the page and pelko-run.
    static constexpr int kIdlePolls = 1000;

    Platform() = default;
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;
    virtual ~Platform() = default;

    // Display adapter and video mode.
    virtual int GetVideoMode() = 0;
    virtual void SetVideoMode(int mode) = 0;
    virtual bool IsColourDisplay() = 0;
    virtual bool HasEga() = 0;

    // The frame the display shows; attached once by the display, and detached (null) when the
    // display goes at the game's end.
    void AttachFrame(const Frame* frame) {
        frame_ = frame;
        FrameAttached(frame);
    }

    // Waits for the next vertical retrace: presents the attached frame and pumps input.
    void Retrace() {
        pollsSinceRetrace_ = 0;
        OnRetrace(RetraceKind::kGame);
    }

    // The held-keys byte that the keyboard scanner keeps (bit 7 set while it runs).
    uint8_t ReadKeyFlags() {
        CountPoll();
        return HeldKeys();
    }
    // Takes the next typed key without waiting; false when the buffer is empty.
    bool TakeKey(TypedKey& key) {
        CountPoll();
        return NextTypedKey(key);
    }

    // The text screen.
    virtual void PrintLine(const std::string& line) = 0;
    virtual void ClearTextScreen() = 0;

    // The speaker's background tone queue: frequency in Hz, length in clock ticks
    // (kSpeakerTicksPerSecond). A length of 0 silences the speaker and drops what is queued.
    virtual void QueueTone(double frequency, double ticks) = 0;

    // The time of day, read once to seed the random numbers.
    virtual uint64_t TimeOfDaySeed() = 0;

    // Polls of the keys since the game last waited for a retrace.
    uint64_t pollsSinceRetrace() const { return pollsSinceRetrace_; }
    // True once the game has polled the keys kIdlePolls times without waiting for a retrace:
    // it is waiting for a key.
    bool WaitingForKey() const { return pollsSinceRetrace_ >= kIdlePolls; }

protected:
    // A retrace passes: the machine presents the frame and takes its input.
    virtual void OnRetrace(RetraceKind kind) = 0;
    // The held-keys byte and the key buffer, without the counting of polls.
    virtual uint8_t HeldKeys() = 0;
    virtual bool NextTypedKey(TypedKey& key) = 0;
    // A machine that hands the frame on (ForwardingMachine) hears of it here.
    virtual void FrameAttached(const Frame*) {}

    const Frame* frame() const { return frame_; }

private:
    friend class ForwardingMachine;

    void CountPoll() {
        if (++pollsSinceRetrace_ % kIdlePolls == 0) OnRetrace(RetraceKind::kIdle);
    }

    const Frame* frame_ = nullptr;
    uint64_t pollsSinceRetrace_ = 0;
};

// A machine wrapped around another (recording, playback, a test's hands): everything goes to
// the inner machine unless a hook says otherwise. The polls are counted once, by the outer
// machine; the inner one is asked for its retraces and keys through its hooks, so that it
// lives the same timeline.
class ForwardingMachine : public Platform {
public:
    explicit ForwardingMachine(Platform& inner) : inner_(inner) {}

    int GetVideoMode() override { return inner_.GetVideoMode(); }
    void SetVideoMode(int mode) override { inner_.SetVideoMode(mode); }
    bool IsColourDisplay() override { return inner_.IsColourDisplay(); }
    bool HasEga() override { return inner_.HasEga(); }
    void PrintLine(const std::string& line) override { inner_.PrintLine(line); }
    void ClearTextScreen() override { inner_.ClearTextScreen(); }
    void QueueTone(double frequency, double ticks) override { inner_.QueueTone(frequency, ticks); }
    uint64_t TimeOfDaySeed() override { return inner_.TimeOfDaySeed(); }

protected:
    void OnRetrace(RetraceKind kind) override { inner_.OnRetrace(kind); }
    uint8_t HeldKeys() override { return inner_.HeldKeys(); }
    bool NextTypedKey(TypedKey& key) override { return inner_.NextTypedKey(key); }
    void FrameAttached(const Frame* frame) override { inner_.AttachFrame(frame); }

    Platform& inner() { return inner_; }

private:
    Platform& inner_;
};

}  // namespace pelko
