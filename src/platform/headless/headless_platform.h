// The headless machine: no waiting, retraces counted, input from a script keyed by retrace
// number, tones and text lines recorded, snapshots written as indexed PNGs.
#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace pelko {

// Thrown by a retrace when the run reaches its retrace limit.
struct RetraceLimitReached {};

struct ScriptEvent {
    enum Kind { Keys, Type, Key } kind = Keys;
    int flags = 0;               // Keys: the held-keys byte (without the scanner bit)
    std::vector<TypedKey> keys;  // Type and Key: what enters the key buffer
};

// Input script: events by the retrace from which they apply, in file order.
using InputScript = std::multimap<long, ScriptEvent>;

// Parses an input script; on a malformed line returns false and sets `error` to a message
// naming the line number.
bool ParseInputScript(const std::string& text, InputScript& out, std::string& error);
// The largest retrace number a script or pelko-run's options take: retrace counts up to it
// never overflow, whatever the size of `long`.
constexpr long kMaxScriptNumber = 2147483647;
// A count written in decimal digits only (no sign, no blank) of at most `max`.
bool ParseCount(std::string_view text, long max, long& out);
// A held-keys byte 0..255: 0xHH, decimal, or octal with a leading 0.
bool ParseKeyByte(std::string_view text, int& out);
// The key for a special key name (esc, backspace, enter, tab, up, down, left, right, f1..f10).
bool SpecialKey(const std::string& name, TypedKey& key);

struct HeadlessOptions {
    bool colour = true;
    bool ega = true;
    bool scanner = true;
    uint64_t seed = 0;
    bool seeded = false;
    long maxRetraces = 1000000;
    InputScript script;
    std::map<long, std::vector<std::string>> snaps;   // retrace -> window PNG paths
    std::map<long, std::vector<std::string>> planes;  // retrace -> plane PNG paths
    std::ostream* textOut = nullptr;                  // where printed lines go (besides `lines`)
    std::ostream* toneOut = nullptr;                  // one line per tone: retrace, Hz, ticks
    bool keepTones = true;  // tones() holds every tone (a long run that only writes them keeps none)
};

// What a watchdog on another thread can see of the machine while the game runs: a beat at
// every retrace and every poll of the keys, and the retrace count.
struct MachinePulse {
    std::atomic<uint64_t> beats{0};
    std::atomic<long> retraces{0};
};

class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(HeadlessOptions options = {});

    int GetVideoMode() override { return videoMode_; }
    void SetVideoMode(int mode) override { videoMode_ = mode; }
    bool IsColourDisplay() override { return options_.colour; }
    bool HasEga() override { return options_.ega; }
    void PrintLine(const std::string& line) override;
    void ClearTextScreen() override {}
    void QueueTone(double frequency, double ticks) override;
    uint64_t TimeOfDaySeed() override;

    // What a test may look at.
    long retraces() const { return retraces_; }
    const MachinePulse& pulse() const { return pulse_; }
    const std::vector<std::string>& lines() const { return lines_; }
    struct Tone {
        long retrace;
        double frequency, ticks;
    };
    const std::vector<Tone>& tones() const { return tones_; }
    // Direct control for tests driving the game in-process.
    void SetKeyFlags(int flags) { heldKeys_ = flags; }
    void Type(const std::string& text);
    // The 640 x 350 window as the display shows it now.
    std::vector<uint8_t> Window() const;
    // From another thread, for a run that ends at once after it: writes out every whole tone
    // line the tone output holds and takes it over, so that no later tone reaches it. False
    // when a tone line stayed in writing for longer than `wait`, or the output failed.
    bool SealToneOutput(std::chrono::milliseconds wait);

protected:
    // Every retrace, the game's and the idle ones alike, is counted, shown in the snapshots
    // asked for and brings the script's events due.
    void OnRetrace(RetraceKind kind) override;
    uint8_t HeldKeys() override;
    bool NextTypedKey(TypedKey& key) override;

private:
    void ApplyEvents(long retrace);
    void Beat() { pulse_.beats.fetch_add(1, std::memory_order_relaxed); }

    HeadlessOptions options_;
    int videoMode_ = 3;
    long retraces_ = 0;
    int heldKeys_ = 0;
    std::vector<TypedKey> keyBuffer_;
    std::vector<std::string> lines_;
    std::vector<Tone> tones_;
    MachinePulse pulse_;
    std::timed_mutex toneOutLock_;  // held while a tone line goes to options_.toneOut
};

// Writes an 8-bit indexed PNG whose palette is the 16 EGA palette registers.
bool WriteIndexedPng(const std::string& path, int width, int height, const uint8_t* pixels, const uint8_t* palette);

}  // namespace pelko
