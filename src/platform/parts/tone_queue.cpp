// The square-wave speaker model: continuous phase across tones, a short fade to and from
// silence, and each sample the average of the ideal square wave over its interval, which
// keeps high tones from aliasing into growls.
#include "platform/parts/tone_queue.h"

#include <algorithm>
#include <cmath>

namespace pelko {

namespace {

// The integral of the unit square wave (+1 for the first half period, -1 for the second)
// from 0 to x, in periods. It repeats every period, since a whole period integrates to 0.
double SquareIntegral(double x) {
    double f = x - std::floor(x);
    return f < 0.5 ? f : 1.0 - f;
}

}  // namespace

ToneQueue::ToneQueue(int sampleRate)
    : rate_(sampleRate),
      cap_(std::lround(kMaxQueuedSeconds * sampleRate)),
      fadeStep_(1.0 / std::max(1.0, kFadeSeconds * sampleRate)),
      volumeStep_(1.0 / std::max(1.0, kVolumeGlideSeconds * sampleRate)) {}

void ToneQueue::SetVolume(double volume, bool glide) {
    targetVolume_ = std::clamp(volume, 0.0, 1.0);
    if (!glide) volume_ = targetVolume_;
}

void ToneQueue::Add(double frequency, double seconds) {
    long samples = std::lround(seconds * rate_);
    if (samples <= 0 || !(frequency > 0)) return;
    // Make room: the newest tone is always kept whole, older sound goes first.
    long excess = queued_ + samples - cap_;
    if (excess > 0) DropFront(std::min(excess, queued_));
    if (count_ == kCapacity) DropFront(ring_[head_].samples);
    double step = std::min(frequency / rate_, 0.5);  // at most the highest tone the rate can carry
    ring_[(head_ + count_) % kCapacity] = {step, samples};
    ++count_;
    queued_ += samples;
}

void ToneQueue::DropFront(long samples) {
    while (samples > 0 && count_ > 0) {
        Tone& t = ring_[head_];
        long n = std::min(samples, t.samples);
        t.samples -= n;
        queued_ -= n;
        samples -= n;
        if (t.samples == 0) {
            head_ = (head_ + 1) % kCapacity;
            --count_;
        }
    }
}

void ToneQueue::Silence() { DropFront(queued_); }

void ToneQueue::Render(int16_t* out, int count) {
    for (int i = 0; i < count; ++i) {
        if (volume_ < targetVolume_) volume_ = std::min(targetVolume_, volume_ + volumeStep_);
        if (volume_ > targetVolume_) volume_ = std::max(targetVolume_, volume_ - volumeStep_);
        double step;
        if (count_ > 0) {
            Tone& t = ring_[head_];
            step = t.step;
            lastStep_ = step;
            gain_ = std::min(1.0, gain_ + fadeStep_);
            if (--t.samples == 0) {
                head_ = (head_ + 1) % kCapacity;
                --count_;
            }
            --queued_;
        } else {
            // Nothing queued: the last tone rings on while it fades out.
            step = lastStep_;
            gain_ = std::max(0.0, gain_ - fadeStep_);
        }
        if (gain_ == 0) {
            out[i] = 0;
            continue;
        }
        double next = phase_ + step;
        double level = (SquareIntegral(next) - SquareIntegral(phase_)) / step;
        phase_ = next - std::floor(next);
        out[i] = static_cast<int16_t>(std::lround(level * gain_ * volume_ * kAmplitude));
    }
}

}  // namespace pelko
