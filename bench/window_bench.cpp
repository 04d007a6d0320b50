// What a retrace costs the window when the picture changed and when it did not, on SDL's dummy
// display and its software renderer (the path of a machine without a GPU). Target: an
// unchanged picture costs next to nothing (well under 1 us); a changed one is made, scaled
// sharply and shown within 3 ms at 1280 x 960.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <memory>
#include <vector>

#include "platform/parts/sharp_scaler.h"
#include "platform/sdl/sdl_window.h"

namespace pelko {
namespace {

// A window of the given size on the dummy display, and a busy picture for it.
struct WindowBench {
    std::vector<uint8_t> plane = std::vector<uint8_t>(65536 * 8);
    uint8_t palette[16] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
    Frame frame;
    WindowOptions options;
    std::unique_ptr<SdlWindow> window;

    WindowBench(int w, int h) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        for (size_t i = 0; i < plane.size(); ++i) plane[i] = static_cast<uint8_t>((i / 7 + i / 1280 / 5) & 15);
        frame.plane = plane.data();
        frame.palette = palette;
        options.width = w;
        options.height = h;
        window = std::make_unique<SdlWindow>(options);
    }
};

void BM_PresentUnchanged(benchmark::State& state) {
    WindowBench b(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!b.window->Open()) {
        state.SkipWithError("no dummy display");
        return;
    }
    b.window->Present(b.frame);
    for (auto _ : state) b.window->Present(b.frame);
    if (b.window->uploads() != 1) state.SkipWithError("an unchanged picture was made again");
}
BENCHMARK(BM_PresentUnchanged)->Args({1280, 960});

void BM_PresentChanged(benchmark::State& state) {
    WindowBench b(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!b.window->Open()) {
        state.SkipWithError("no dummy display");
        return;
    }
    for (auto _ : state) {
        ++b.frame.changes;  // as a drawing operation would
        b.window->Present(b.frame);
    }
    state.counters["paints"] = static_cast<double>(b.window->paints());
}
BENCHMARK(BM_PresentChanged)->Args({1280, 960})->Args({1000, 750})->Args({1920, 1440})->Unit(benchmark::kMicrosecond);

// The same, scaled by the renderer: pixel copies into a target texture, then its smooth step.
void BM_PresentChangedByRenderer(benchmark::State& state) {
    WindowBench b(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!b.window->Open()) {
        state.SkipWithError("no dummy display");
        return;
    }
    b.window->ScaleWithRenderer();
    for (auto _ : state) {
        ++b.frame.changes;
        b.window->Present(b.frame);
    }
}
BENCHMARK(BM_PresentChangedByRenderer)->Args({1280, 960})->Unit(benchmark::kMicrosecond);

// The processor's sharp scaling alone, 640 x 350 to the picture size of a 1280 x 960 window.
void BM_SharpScale(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    std::vector<uint32_t> src(640 * 350), dst(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < src.size(); ++i) src[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
    SharpScaler scaler;
    for (auto _ : state) {
        scaler.Scale(src.data(), 640, 350, 640, dst.data(), w, h, w);
        benchmark::DoNotOptimize(dst.data());
    }
}
BENCHMARK(BM_SharpScale)->Args({1280, 960})->Args({1000, 750})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pelko
