// A machine that wraps another and writes down every answer it gives the game: the time of
// day, the display adapter, the held keys (when they change) and the typed keys, each by its
// place in the sequence of the game's calls, with a checkpoint of the frame every few
// hundred retraces. Everything else passes through unchanged.
#pragma once
#include <cstdint>
#include <optional>

#include "platform/platform.h"
#include "platform/record/frame_hash.h"
#include "platform/record/recording_format.h"

namespace pelko::record {

class RecordingMachine : public ForwardingMachine {
public:
    // The writer has written the header already.
    RecordingMachine(Platform& inner, RecordingWriter& writer) : ForwardingMachine(inner), writer_(writer) {}

    bool IsColourDisplay() override;
    bool HasEga() override;
    uint64_t TimeOfDaySeed() override;

    // The end line: how the run ended, with the counts and the frame of the last retrace.
    void WriteEnd(EndKind kind, int status = 0);

    // The game's retraces so far (those the machine completed).
    uint64_t retraces() const { return retraces_; }

protected:
    void OnRetrace(RetraceKind kind) override;
    uint8_t HeldKeys() override;
    bool NextTypedKey(TypedKey& key) override;
    void FrameAttached(const Frame* frame) override;

private:
    RecordingWriter& writer_;
    uint64_t retraces_ = 0, flagsCalls_ = 0, keyCalls_ = 0;
    // The frame as the last checkpoint showed it, or as the game left it once it has ended.
    FrameHasher hasher_;
    std::optional<uint8_t> lastFlags_;
};

}  // namespace pelko::record
