// A machine that answers the game from a recording, wrapped around a real machine that still
// shows the pictures, prints the lines and sounds the tones. The inner machine passes the same
// retraces, idle ones included, and is asked for its keys as the game asks (its answers
// unused), so that its own timeline runs as in the recorded run.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/platform.h"
#include "platform/record/frame_hash.h"
#include "platform/record/recording_format.h"

namespace pelko::record {

// The game's run departed from the recording: thrown by the first call that shows it.
struct PlaybackDiverged {
    uint64_t retrace = 0;
};

// The playback ended before the game did.
struct PlaybackEnded {
    enum Why {
        kLimit,     // where the recorded run was cut off by its retrace limit
        kCutShort,  // at the last line of a recording without an end line
        kStopped,   // the player stopped it (Esc or closing the window)
    } why = kLimit;
    uint64_t retrace = 0;
};

struct PlaybackOptions {
    // The inner machine's quit key or a typed Esc stops the playback (the window's keyboard).
    bool stopOnQuit = false;
};

class PlaybackMachine : public ForwardingMachine {
public:
    // The recording must outlive the machine.
    PlaybackMachine(Platform& inner, const Recording& recording, PlaybackOptions options = {})
        : ForwardingMachine(inner), recording_(recording), options_(options) {}

    bool IsColourDisplay() override;
    bool HasEga() override;
    uint64_t TimeOfDaySeed() override;

    // Once the game has ended with `status`: throws PlaybackDiverged unless the recording
    // ended the same way, after as many calls, with the same last frame.
    void Finish(int status);

    uint64_t retraces() const { return retraces_; }

protected:
    void OnRetrace(RetraceKind kind) override;
    uint8_t HeldKeys() override;
    bool NextTypedKey(TypedKey& key) override;
    void FrameAttached(const Frame* frame) override;

private:
    [[noreturn]] void Diverged() { throw PlaybackDiverged{retraces_}; }
    // A call the recording has no answer for: the end of a cut-short recording, or a departure.
    [[noreturn]] void NoAnswer();
    // A call past the recorded run's last one: where a cut-off run stopped, or a departure.
    [[noreturn]] void PastTheEnd();
    bool CutShort() const { return recording_.end.kind == EndKind::kCutShort; }
    bool Ended() const { return !CutShort(); }
    // True once every line of the recording has been met.
    bool AllMet() const;
    // After a poll: a cut-short recording stops in a waiting loop after its last line.
    void CheckCutShortWait();
    // A line due at `retrace` is met now: it must be met at the same retrace.
    void MetAt(uint64_t retrace) {
        if (retrace != retraces_) Diverged();
    }
    uint64_t Value(const std::vector<ValueAt>& values, size_t& next);

    const Recording& recording_;
    PlaybackOptions options_;
    uint64_t retraces_ = 0, flagsCalls_ = 0, keyCalls_ = 0;
    size_t nextSeed_ = 0, nextColour_ = 0, nextEga_ = 0, nextFlags_ = 0, nextKey_ = 0, nextCheck_ = 0;
    // The hash the end line holds: the frame as the game left it (version 1: the frame at
    // the last retrace, made the old way at every retrace).
    uint64_t EndHash();
    FrameHasher hasher_;  // the frame at the last checkpoint, or as the game left it
    uint64_t lastHashVersion1_ = kFnvOffset;
    bool flagsKnown_ = false;
    uint8_t flags_ = 0;
};

}  // namespace pelko::record
