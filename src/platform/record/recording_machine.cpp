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
    hasher_.Take(frame());
    if (retraces_ % kCheckpointEvery == 0) writer_.Check(retraces_, hasher_.Value());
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
    end.hash = hasher_.Value();
    writer_.End(end);
}

}  // namespace pelko::record
