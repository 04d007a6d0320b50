// The recording machine: each answer of the inner machine is written down as it passes.
#include "platform/record/recording_machine.h"

namespace pelko::record {

bool RecordingMachine::IsColourDisplay() {
    const bool answer = ForwardingMachine::IsColourDisplay();
    writer_.Colour(retraces_, answer);
    return answer;
}

bool RecordingMachine::HasEga() {
    const bool answer = ForwardingMachine::HasEga();
    writer_.Ega(retraces_, answer);
    return answer;
}

// A retrace of the game counts once the inner machine has completed it: one cut off by the
// run's limit is not part of the recording. Idle retraces belong to the machine's timeline, not
// to the game's, and only pass through.
void RecordingMachine::OnRetrace(RetraceKind kind) {
    ForwardingMachine::OnRetrace(kind);
    if (kind == RetraceKind::kIdle) return;
    ++retraces_;
    if (retraces_ % kCheckpointEvery == 0) {
        hasher_.Take(frame());
        writer_.Check(retraces_, hasher_.Value());
    }
}

// The display's frame comes with the game and goes at its end: the end line's hash is the frame
// as the game left it, taken as it goes.
void RecordingMachine::FrameAttached(const Frame* frame) {
    hasher_.Follow(frame);
    ForwardingMachine::FrameAttached(frame);
}

uint8_t RecordingMachine::HeldKeys() {
    const uint8_t flags = ForwardingMachine::HeldKeys();
    ++flagsCalls_;
    if (lastFlags_ != flags) {
        writer_.Flags(retraces_, flagsCalls_, flags);
        lastFlags_ = flags;
    }
    return flags;
}

bool RecordingMachine::NextTypedKey(TypedKey& key) {
    const bool taken = ForwardingMachine::NextTypedKey(key);
    ++keyCalls_;
    if (taken) writer_.Key(retraces_, keyCalls_, key);
    return taken;
}

uint64_t RecordingMachine::TimeOfDaySeed() {
    const uint64_t seed = ForwardingMachine::TimeOfDaySeed();
    writer_.Seed(retraces_, seed);
    return seed;
}

void RecordingMachine::WriteEnd(EndKind kind, int status) {
    RecordingEnd end;
    end.kind = kind;
    end.status = status;
    end.retraces = retraces_;
    end.flagsCalls = flagsCalls_;
    end.keyCalls = keyCalls_;
    if (frame()) hasher_.Take(frame());  // a game that has not let its frame go yet
    end.hash = hasher_.Value();
    writer_.End(end);
}

}  // namespace pelko::record
