// The window's rules that need no window: where the 4:3 picture goes in any drawable size, and
// which OpenGL drivers count as drawing in software.
#include <gtest/gtest.h>

#include "platform/sdl/sdl_window.h"

namespace pelko {
namespace {

TEST(FitPicture, TheLargestCentred4To3RectangleWithBarsAroundIt) {
    struct Case {
        int w, h;
        PictureRect want;
    } cases[] = {
        // clang-format off
        {640, 480, {0, 0, 640, 480}},
        {1280, 960, {0, 0, 1280, 960}},
        {1920, 1080, {240, 0, 1440, 1080}},  // wide: bars left and right
        {800, 800, {0, 100, 800, 600}},      // tall: bars above and below
        {641, 480, {0, 0, 640, 480}},        // an odd spare pixel goes right
        {320, 241, {0, 0, 320, 240}},
        {1366, 768, {171, 0, 1024, 768}},
        {333, 250, {0, 0, 333, 250}},        // 249.75 rounds up, and still fits
        {0, 0, {0, 0, 0, 0}},
        // clang-format on
    };
    for (const Case& c : cases) EXPECT_EQ(FitPicture(c.w, c.h), c.want) << c.w << " x " << c.h;
}

TEST(FitPicture, WholeMultiplesOnlyLeaveBlackBordersAndFallBackBelowThePlainSize) {
    struct Case {
        int w, h;
        PictureRect want;
    } cases[] = {
        {640, 480, {0, 0, 640, 480}},
        {1279, 959, {319, 239, 640, 480}},  // just short of twice: once, with borders
        {1280, 960, {0, 0, 1280, 960}},
        {1920, 1080, {320, 60, 1280, 960}},
        {2560, 1440, {320, 0, 1920, 1440}},
        {3840, 2160, {640, 120, 2560, 1920}},  // six times would fit across; the height allows four
        {800, 2000, {80, 760, 640, 480}},
        {333, 250, {0, 0, 333, 250}},  // smaller than the plain size: the plain fit
        {0, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(FitPicture(c.w, c.h, true), c.want) << c.w << " x " << c.h;
}

TEST(IsSoftwareGl, KnowsTheDriversThatDrawWithTheProcessor) {
    struct Case {
        const char* name;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"GDI Generic", true},
        {"Mesa DRI Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsSoftwareGl(c.name), c.software) << c.name;
}

}  // namespace
}  // namespace pelko
