// Speed of the drawing plane's hot operations and of turning the window into the screen's
// 32-bit colours. Targets: a 640-pixel line and a 97 x 65 picture placement well under 2 us,
// the whole window's conversion under 0.3 ms.
#include <benchmark/benchmark.h>

#include <vector>

#include "display/display.h"
#include "platform/frame.h"
#include "platform/headless/headless_platform.h"

namespace pelko {
namespace {

struct Bench {
    HeadlessPlatform platform;
    Display d{platform};
    Bench() {
        SetLogicalScreen(d, 1280, 350);
        for (int y = 0; y < 350; ++y)
            for (int x = 0; x < 1280; ++x) PlotPixel(d, kReplace, (x / 7 + y / 5) & 15, x, y);
    }
};

void BM_DrawLineHorizontal640(benchmark::State& state) {
    Bench b;
    for (auto _ : state) {
        DrawLine(b.d, kXor, 13, 320, 100, 959, 100);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawLineHorizontal640);

void BM_DrawLineSloped640(benchmark::State& state) {
    Bench b;
    int k = 0;
    for (auto _ : state) {
        // 640 pixels, x-major; the slope changes from call to call, as the game's lines do,
        // so that no run pattern is learnt by the processor.
        DrawLine(b.d, kXor, 13, 320, 20, 959, 100 + (k * 37) % 240);
        ++k;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawLineSloped640);

void BM_DrawLineSteep(benchmark::State& state) {
    Bench b;
    for (auto _ : state) {
        DrawLine(b.d, kXor, 13, 600, 0, 700, 349);  // 350 pixels, y-major
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawLineSteep);

void BM_DrawEllipse(benchmark::State& state) {
    Bench b;
    for (auto _ : state) {
        DrawEllipse(b.d, kXor, 11, 640, 175, 300, 160);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawEllipse);

void BM_FloodFillWholePlane(benchmark::State& state) {
    Bench b;
    FillRows(b.d, 0, 350, 0);
    DrawEllipse(b.d, kReplace, 15, 640, 175, 300, 160);  // an outline inside, filled around
    int colour = 2;
    for (auto _ : state) {
        FloodFill(b.d, kReplace, colour, 0, 0);
        colour ^= 1;  // 2, 3, 2, ...: every pass refills the whole region
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * (1280 * 350));
}
BENCHMARK(BM_FloodFillWholePlane)->Unit(benchmark::kMicrosecond);

void PutImageBench(benchmark::State& state, int op) {
    Bench b;
    ImageBuffer img;
    GetImage(b.d, 15, 13, 40, 13 + 96, 40 + 64, img);  // 97 x 65, all four planes
    int x = 301;
    for (auto _ : state) {
        PutImage(b.d, op, x, 150, img);
        x = x == 301 ? 302 : 301;
        benchmark::ClobberMemory();
    }
}
void BM_PutImage97x65Replace(benchmark::State& state) { PutImageBench(state, kReplace); }
void BM_PutImage97x65Xor(benchmark::State& state) { PutImageBench(state, kXor); }
BENCHMARK(BM_PutImage97x65Replace);
BENCHMARK(BM_PutImage97x65Xor);

void BM_ReadPixel(benchmark::State& state) {
    Bench b;
    int x = 0, y = 0, sum = 0;
    for (auto _ : state) {
        sum += ReadPixel(b.d, x, y);
        x = (x + 37) % 1300;
        y = (y + 11) % 360;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ReadPixel);

void BM_ComposeWindowArgb(benchmark::State& state) {
    Bench b;
    std::vector<uint32_t> texture(640 * 350);
    for (auto _ : state) {
        ComposeWindowArgb(b.d.frame, texture.data(), 640);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 640 * 350);
}
BENCHMARK(BM_ComposeWindowArgb)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pelko
