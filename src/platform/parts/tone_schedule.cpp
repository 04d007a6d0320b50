// Laying tones end to end on an audio clock, and making room the way the tone queue does.
#include "platform/parts/tone_schedule.h"

#include <algorithm>

#include "platform/parts/tone_queue.h"

namespace pelko {

namespace {
// The shortest tone that sounds: one sample at the highest rate an audio device runs at.
constexpr double kShortestTone = 1.0 / 192000;
}  // namespace

ToneSchedule::Change ToneSchedule::Add(double now, double frequency, double seconds) {
    // Tones that are over are forgotten.
    tones_.erase(tones_.begin(),
                 std::find_if(tones_.begin(), tones_.end(), [&](const ScheduledTone& t) { return t.end > now; }));
    if (!(seconds >= kShortestTone) || !(frequency > 0)) return Change::kNone;
    const double start = tones_.empty() ? now : std::max(now, tones_.back().end);
    tones_.push_back({frequency, start, start + seconds});
    const double excess = tones_.back().end - now - ToneQueue::kMaxQueuedSeconds;
    if (excess <= 0) return Change::kAppended;

    // Make room: the oldest sound goes first, never the new tone; what is left plays from now.
    double drop = excess;
    std::vector<ScheduledTone> kept;
    double at = now;
    for (size_t i = 0; i < tones_.size(); ++i) {
        const ScheduledTone& t = tones_[i];
        double length = t.end - std::max(t.start, now);
        if (i + 1 < tones_.size()) {
            const double cut = std::min(drop, length);
            length -= cut;
            drop -= cut;
        }
        if (length < kShortestTone) continue;
        kept.push_back({t.frequency, at, at + length});
        at += length;
    }
    tones_ = std::move(kept);
    return Change::kRescheduled;
}

}  // namespace pelko
