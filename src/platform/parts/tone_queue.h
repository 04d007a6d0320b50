// The speaker model behind a sound device: a queue of square-wave tones rendered to
// 16-bit samples. Pure C++, so it can be checked sample by sample without a sound device.
#pragma once
#include <array>
#include <cstdint>

namespace pelko {

class ToneQueue {
public:
    // Peak amplitude of the square wave: a quarter of full scale, about -12 dBFS.
    static constexpr int kAmplitude = 8192;
    // The most sound the queue holds: what is queued beyond it drops the oldest tones, so
    // the speaker never lags far behind the game.
    static constexpr double kMaxQueuedSeconds = 0.25;
    // Fade in from silence and out to silence, so that starting and stopping never click.
    static constexpr double kFadeSeconds = 0.001;
    // A change of the volume glides over this long, so that it never clicks either.
    static constexpr double kVolumeGlideSeconds = 0.01;

    explicit ToneQueue(int sampleRate);

    // Adds a tone to the end of the queue. A tone shorter than one sample is nothing.
    void Add(double frequency, double seconds);
    // Stops the tone being played and drops everything queued (the speaker fades out).
    void Silence();
    // The player's volume, 0 (silent) .. 1 (kAmplitude). Silent, the queue still plays on
    // (its tones still take their time), only nothing is heard. A change glides, unless
    // `glide` is false (the volume a player starts with).
    void SetVolume(double volume, bool glide = true);
    double volume() const { return targetVolume_; }
    // Renders the next `count` mono samples.
    void Render(int16_t* out, int count);

    // Samples still queued, the tone in progress included.
    long queuedSamples() const { return queued_; }
    // Nothing queued and the last tone faded out: the samples are all 0 until a tone comes.
    bool quiet() const { return queued_ == 0 && gain_ == 0; }

private:
    struct Tone {
        double step;   // phase advance per sample (frequency / rate)
        long samples;  // samples left
    };
    static constexpr int kCapacity = 1024;

    void DropFront(long samples);

    int rate_;
    long cap_;
    double fadeStep_;
    std::array<Tone, kCapacity> ring_{};
    int head_ = 0, count_ = 0;
    long queued_ = 0;
    double phase_ = 0;  // 0..1 within a period; kept across tones so changes do not click
    double gain_ = 0;   // 0..1, follows whether a tone is playing
    double lastStep_ = 0;
    double targetVolume_ = 1, volume_ = 1;  // where the volume goes, and where it is now
    double volumeStep_;
};

}  // namespace pelko
