// Speed of what recording and playback add to every retrace: the frame's hash. Target: well
// under 0.1 ms, so that a recorded or played-back run in the window spends a small part of its
// 16.7 ms frame on it, and pelko-run still plays back thousands of retraces a second.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/record/frame_hash.h"

namespace pelko::record {
namespace {

void BM_FrameHash(benchmark::State& state) {
    std::vector<uint8_t> plane(kPlanePixels);
    for (size_t i = 0; i < plane.size(); ++i) plane[i] = static_cast<uint8_t>((i / 7 + i / 1280) & 15);
    uint8_t palette[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
    Frame frame{.plane = plane.data(), .displayStart = 640, .palette = palette};
    for (auto _ : state) benchmark::DoNotOptimize(FrameHash(&frame));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kPlanePixels));
}
BENCHMARK(BM_FrameHash);

}  // namespace
}  // namespace pelko::record
