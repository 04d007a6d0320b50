// The speaker on an audio clock that runs on its own (a browser's audio context): tones are
// laid end to end from the clock's present time, each with its start and end on that clock,
// under the same rules as the tone queue: at most ToneQueue::kMaxQueuedSeconds ahead, and a
// tone beyond that drops the oldest sound first, the newest tone kept whole. Pure C++; the
// machine hands the tones to the audio clock.
#pragma once
#include <vector>

namespace pelko {

struct ScheduledTone {
    double frequency = 0;  // Hz
    double start = 0;      // seconds on the audio clock
    double end = 0;
    friend bool operator==(const ScheduledTone&, const ScheduledTone&) = default;
};

class ToneSchedule {
public:
    // What the audio clock must be told after a change.
    enum class Change {
        kNone,         // nothing new (a tone too short to sound)
        kAppended,     // one tone follows those already given: give it (tones().back())
        kRescheduled,  // tones already given were cut or dropped: give them all again from now
    };

    // Adds a tone of `seconds` at audio time `now`.
    Change Add(double now, double frequency, double seconds);
    // Drops every tone: the speaker goes quiet now.
    void Silence() { tones_.clear(); }

    // The tones not yet over, in order; the first may have started already.
    const std::vector<ScheduledTone>& tones() const { return tones_; }

private:
    std::vector<ScheduledTone> tones_;
};

}  // namespace pelko
