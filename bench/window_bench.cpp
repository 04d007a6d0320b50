// What a retrace costs the window when the picture changed and when it did not, on SDL's dummy
// display and its software renderer (the path of a machine without a GPU). Target: an
// unchanged picture costs next to nothing (well under 1 us); a changed one is made, scaled
// sharply and shown within 3 ms at 1280 x 960, and a change of a few rows (a ship on the map)
// within a third of that.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/parts/sharp_scaler.h"
#include "platform/sdl/sdl_window.h"

namespace pelko {
namespace {

// A window of the given size on the dummy display, and a busy picture for it that the "game"
// draws over by XOR in the rows [changedFrom, changedTo) of the window before each present, as
// the display's operations do: the rows it wrote are marked with the new change count.
struct WindowBench {
    std::vector<uint8_t> plane = std::vector<uint8_t>(65536 * 8);
    uint8_t palette[16] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                           0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
    std::array<uint64_t, kRecordRows> rows{};
    Frame frame;
    int changedFrom, changedTo;
    WindowOptions options;
    std::unique_ptr<SdlWindow> window;

    WindowBench(int w, int h, int from = 0, int to = 350) : changedFrom(from), changedTo(to) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        for (size_t i = 0; i < plane.size(); ++i) plane[i] = static_cast<uint8_t>((i / 7 + i / 1280 / 5) & 15);
        frame.plane = plane.data();
        frame.palette = palette;
        frame.rowChanges = rows.data();
        options.width = w;
        options.height = h;
        window = std::make_unique<SdlWindow>(options);
    }
    // The picture drawn over again, eight pixels at a step.
    const Frame& Next() {
        ++frame.changes;
        for (int y = changedFrom; y < changedTo; ++y) {
            uint8_t* row = plane.data() + static_cast<size_t>(y) * 1280;
            for (int x = 0; x < 640; x += 8) {
                uint64_t v;
                std::memcpy(&v, row + x, 8);
                v ^= 0x0909090909090909ull;
                std::memcpy(row + x, &v, 8);
            }
            rows[y] = frame.changes;
        }
        return frame;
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

// Arguments: the window's size, then the window rows that change from picture to picture
// (all 350 of them, or the 16 of a ship moving on the map).
void BM_PresentChanged(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(2)), from = rows < 350 ? 160 : 0;
    WindowBench b(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), from, from + rows);
    if (!b.window->Open()) {
        state.SkipWithError("no dummy display");
        return;
    }
    long i = 0;
    for (auto _ : state) {
        b.window->Present(b.Next());
        ++i;
    }
    if (b.window->uploads() != i) state.SkipWithError("a changed picture was not made again");
}
BENCHMARK(BM_PresentChanged)
    ->Args({1280, 960, 350})
    ->Args({1000, 750, 350})
    ->Args({1920, 1440, 350})
    ->Args({1280, 960, 16})
    ->Unit(benchmark::kMicrosecond);

// The same, scaled by the renderer: pixel copies into a target texture, then its smooth step.
void BM_PresentChangedByRenderer(benchmark::State& state) {
    WindowBench b(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!b.window->Open()) {
        state.SkipWithError("no dummy display");
        return;
    }
    b.window->ScaleWithRenderer();
    for (auto _ : state) b.window->Present(b.Next());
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
