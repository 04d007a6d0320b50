#include "platform/record/recording_machine.h"

namespace pelko::record {

void RecordingMachine::SetVideoMode(int mode) {
    Share();
    inner_.SetVideoMode(mode);
}

bool RecordingMachine::IsColourDisplay() {
    const bool answer = inner_.IsColourDisplay();
    writer_.Colour(retraces_, answer);
    return answer;
}

bool RecordingMachine::HasEga() {
    const bool answer = inner_.HasEga();
    writer_.Ega(retraces_, answer);
    return answer;
}

// A retrace counts once the inner machine has completed it: one cut off by the run's limit
// is not part of the recording.
void RecordingMachine::Retrace() {
    Share();
    inner_.Retrace();
    ++retraces_;
    lastHash_ = FrameHash(frame_);
    if (retraces_ % kCheckpointEvery == 0) writer_.Check(retraces_, lastHash_);
}

uint8_t RecordingMachine::ReadKeyFlags() {
    Share();
    const uint8_t flags = inner_.ReadKeyFlags();
    ++flagsCalls_;
    if (lastFlags_ != flags) {
        writer_.Flags(retraces_, flagsCalls_, flags);
        lastFlags_ = flags;
    }
    return flags;
}

bool RecordingMachine::TakeKey(TypedKey& key) {
    Share();
    const bool taken = inner_.TakeKey(key);
    ++keyCalls_;
    if (taken) writer_.Key(retraces_, keyCalls_, key);
    return taken;
}

void RecordingMachine::PrintLine(const std::string& line) { inner_.PrintLine(line); }

void RecordingMachine::ClearTextScreen() { inner_.ClearTextScreen(); }

void RecordingMachine::QueueTone(double frequency, double ticks) { inner_.QueueTone(frequency, ticks); }

uint64_t RecordingMachine::TimeOfDaySeed() {
    const uint64_t seed = inner_.TimeOfDaySeed();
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
    end.hash = lastHash_;
    writer_.End(end);
}

}  // namespace pelko::record
