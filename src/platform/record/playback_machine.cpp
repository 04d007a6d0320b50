// The playback machine: each call of the game is met with the recorded answer, and the run is
// checked against the recording's checkpoints and end.
#include "platform/record/playback_machine.h"

namespace pelko::record {

namespace {
template <typename Lines>
bool Due(const Lines& lines, size_t next, uint64_t retrace) {
    return next < lines.size() && lines[next].retrace <= retrace;
}
}  // namespace

bool PlaybackMachine::AllMet() const {
    return nextSeed_ == recording_.seeds.size() && nextColour_ == recording_.colours.size() &&
           nextEga_ == recording_.egas.size() && nextFlags_ == recording_.flags.size() &&
           nextKey_ == recording_.keys.size() && nextCheck_ == recording_.checks.size();
}

void PlaybackMachine::NoAnswer() {
    if (CutShort()) throw PlaybackEnded{PlaybackEnded::kCutShort, retraces_};
    Diverged();
}

void PlaybackMachine::PastTheEnd() {
    if (recording_.end.kind == EndKind::kLimit && AllMet() && EndHash() == recording_.end.hash)
        throw PlaybackEnded{PlaybackEnded::kLimit, retraces_};
    Diverged();
}

// A recording cut short while the game waited for a key ends once the game waits there again
// with nothing left to meet.
void PlaybackMachine::CheckCutShortWait() {
    if (WaitingForKey() && CutShort() && retraces_ >= recording_.lastRetrace && AllMet())
        throw PlaybackEnded{PlaybackEnded::kCutShort, retraces_};
}

uint64_t PlaybackMachine::Value(const std::vector<ValueAt>& values, size_t& next) {
    if (next >= values.size()) NoAnswer();
    MetAt(values[next].retrace);
    return values[next++].value;
}

// The inner machine is asked too: the window opens when the game first asks.
bool PlaybackMachine::IsColourDisplay() {
    ForwardingMachine::IsColourDisplay();
    return Value(recording_.colours, nextColour_) != 0;
}

bool PlaybackMachine::HasEga() {
    ForwardingMachine::HasEga();
    return Value(recording_.egas, nextEga_) != 0;
}

uint64_t PlaybackMachine::TimeOfDaySeed() { return Value(recording_.seeds, nextSeed_); }

void PlaybackMachine::OnRetrace(RetraceKind kind) {
    if (kind == RetraceKind::kIdle) {
        ForwardingMachine::OnRetrace(kind);
        return;
    }
    // Every line of the retrace that ends now must have been met by the game's calls.
    if (Due(recording_.seeds, nextSeed_, retraces_) || Due(recording_.colours, nextColour_, retraces_) ||
        Due(recording_.egas, nextEga_, retraces_) || Due(recording_.flags, nextFlags_, retraces_) ||
        Due(recording_.keys, nextKey_, retraces_))
        Diverged();
    if (CutShort() && retraces_ >= recording_.lastRetrace) throw PlaybackEnded{PlaybackEnded::kCutShort, retraces_};
    ForwardingMachine::OnRetrace(kind);
    ++retraces_;
    if (Ended() && retraces_ > recording_.end.retraces) PastTheEnd();
    if (recording_.version == 1) lastHashVersion1_ = FrameHashVersion1(frame());
    if (nextCheck_ < recording_.checks.size() && recording_.checks[nextCheck_].retrace == retraces_) {
        uint64_t hash = lastHashVersion1_;
        if (recording_.version != 1) {
            hasher_.Take(frame());
            hash = hasher_.Value();
        }
        if (hash != recording_.checks[nextCheck_].hash) Diverged();
        ++nextCheck_;
    }
}

uint8_t PlaybackMachine::HeldKeys() {
    const uint8_t real = ForwardingMachine::HeldKeys();
    if (options_.stopOnQuit && (real & kKeyQuit)) throw PlaybackEnded{PlaybackEnded::kStopped, retraces_};
    ++flagsCalls_;
    if (Ended() && flagsCalls_ > recording_.end.flagsCalls) PastTheEnd();
    if (nextFlags_ < recording_.flags.size() && recording_.flags[nextFlags_].call == flagsCalls_) {
        MetAt(recording_.flags[nextFlags_].retrace);
        flags_ = recording_.flags[nextFlags_++].flags;
        flagsKnown_ = true;
    } else if (!flagsKnown_) {
        NoAnswer();
    }
    CheckCutShortWait();
    return flags_;
}

bool PlaybackMachine::NextTypedKey(TypedKey& key) {
    TypedKey real;
    const bool typed = ForwardingMachine::NextTypedKey(real);
    if (options_.stopOnQuit && typed && real == kTypedEsc) throw PlaybackEnded{PlaybackEnded::kStopped, retraces_};
    ++keyCalls_;
    if (Ended() && keyCalls_ > recording_.end.keyCalls) PastTheEnd();
    bool taken = false;
    if (nextKey_ < recording_.keys.size() && recording_.keys[nextKey_].call == keyCalls_) {
        MetAt(recording_.keys[nextKey_].retrace);
        key = recording_.keys[nextKey_++].key;
        taken = true;
    }
    CheckCutShortWait();
    return taken;
}

uint64_t PlaybackMachine::EndHash() {
    if (recording_.version == 1) return lastHashVersion1_;
    if (frame()) hasher_.Take(frame());
    return hasher_.Value();
}

// As in the recording machine: the frame is hashed as the game leaves it.
void PlaybackMachine::FrameAttached(const Frame* frame) {
    hasher_.Follow(frame);
    ForwardingMachine::FrameAttached(frame);
}

void PlaybackMachine::Finish(int status) {
    if (CutShort()) throw PlaybackEnded{PlaybackEnded::kCutShort, retraces_};
    const RecordingEnd& end = recording_.end;
    if (end.kind != EndKind::kExit || status != end.status || retraces_ != end.retraces ||
        flagsCalls_ != end.flagsCalls || keyCalls_ != end.keyCalls || !AllMet() || EndHash() != end.hash)
        Diverged();
}

}  // namespace pelko::record
