#include "platform/record/playback_machine.h"

namespace pelko::record {

namespace {
// Polls with no retrace after which a recording cut short in a waiting loop stops: as many as
// the headless machine lets pass for one idle retrace.
constexpr int kIdlePolls = 1000;

template <typename Lines>
bool Due(const Lines& lines, size_t next, uint64_t retrace) {
    return next < lines.size() && lines[next].retrace <= retrace;
}
}  // namespace

PlaybackMachine::PlaybackMachine(Platform& inner, const Recording& recording, PlaybackOptions options)
    : inner_(inner), recording_(recording), options_(options) {
    if (options_.idleStride < 1) options_.idleStride = 1;
}

bool PlaybackMachine::Forward() const {
    return pollsSinceRetrace_ < kIdlePolls || (pollsSinceRetrace_ - kIdlePolls) % options_.idleStride == 0;
}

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
    if (recording_.end.kind == EndKind::kLimit && AllMet() && lastHash_ == recording_.end.hash)
        throw PlaybackEnded{PlaybackEnded::kLimit, retraces_};
    Diverged();
}

void PlaybackMachine::CountPoll() {
    if (++pollsSinceRetrace_ >= kIdlePolls && CutShort() && retraces_ >= recording_.lastRetrace && AllMet())
        throw PlaybackEnded{PlaybackEnded::kCutShort, retraces_};
}

uint64_t PlaybackMachine::Value(const std::vector<ValueAt>& values, size_t& next) {
    if (next >= values.size()) NoAnswer();
    MetAt(values[next].retrace);
    return values[next++].value;
}

void PlaybackMachine::SetVideoMode(int mode) {
    Share();
    inner_.SetVideoMode(mode);
}

// The inner machine is asked too: the window opens when the game first asks.
bool PlaybackMachine::IsColourDisplay() {
    inner_.IsColourDisplay();
    return Value(recording_.colours, nextColour_) != 0;
}

bool PlaybackMachine::HasEga() {
    inner_.HasEga();
    return Value(recording_.egas, nextEga_) != 0;
}

uint64_t PlaybackMachine::TimeOfDaySeed() { return Value(recording_.seeds, nextSeed_); }

void PlaybackMachine::Retrace() {
    // Every line of the retrace that ends now must have been met by the game's calls.
    if (Due(recording_.seeds, nextSeed_, retraces_) || Due(recording_.colours, nextColour_, retraces_) ||
        Due(recording_.egas, nextEga_, retraces_) || Due(recording_.flags, nextFlags_, retraces_) ||
        Due(recording_.keys, nextKey_, retraces_))
        Diverged();
    if (CutShort() && retraces_ >= recording_.lastRetrace) throw PlaybackEnded{PlaybackEnded::kCutShort, retraces_};
    Share();
    inner_.Retrace();
    ++retraces_;
    pollsSinceRetrace_ = 0;
    if (Ended() && retraces_ > recording_.end.retraces) PastTheEnd();
    lastHash_ = FrameHash(frame_);
    if (nextCheck_ < recording_.checks.size() && recording_.checks[nextCheck_].retrace == retraces_) {
        if (lastHash_ != recording_.checks[nextCheck_].hash) Diverged();
        ++nextCheck_;
    }
}

uint8_t PlaybackMachine::ReadKeyFlags() {
    Share();
    const uint8_t real = Forward() ? inner_.ReadKeyFlags() : 0;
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
    CountPoll();
    return flags_;
}

bool PlaybackMachine::TakeKey(TypedKey& key) {
    Share();
    TypedKey real;
    const bool typed = Forward() && inner_.TakeKey(real);
    if (options_.stopOnQuit && typed && real == kTypedEsc) throw PlaybackEnded{PlaybackEnded::kStopped, retraces_};
    ++keyCalls_;
    if (Ended() && keyCalls_ > recording_.end.keyCalls) PastTheEnd();
    bool taken = false;
    if (nextKey_ < recording_.keys.size() && recording_.keys[nextKey_].call == keyCalls_) {
        MetAt(recording_.keys[nextKey_].retrace);
        key = recording_.keys[nextKey_++].key;
        taken = true;
    }
    CountPoll();
    return taken;
}

void PlaybackMachine::PrintLine(const std::string& line) { inner_.PrintLine(line); }

void PlaybackMachine::ClearTextScreen() { inner_.ClearTextScreen(); }

void PlaybackMachine::QueueTone(double frequency, double ticks) { inner_.QueueTone(frequency, ticks); }

void PlaybackMachine::Finish(int status) {
    if (CutShort()) throw PlaybackEnded{PlaybackEnded::kCutShort, retraces_};
    const RecordingEnd& end = recording_.end;
    if (end.kind != EndKind::kExit || status != end.status || retraces_ != end.retraces ||
        flagsCalls_ != end.flagsCalls || keyCalls_ != end.keyCalls || !AllMet() || lastHash_ != end.hash)
        Diverged();
}

}  // namespace pelko::record
