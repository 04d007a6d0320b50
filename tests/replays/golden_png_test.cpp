// The golden-picture check under the replays: what it reports, and the files it leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "tests/support/golden_png.h"
#include "tests/support/package_folder.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;

// A small picture as pelko-run writes them: colour indexes and 16 EGA palette registers.
struct Picture {
    int width = 8, height = 4;
    // Eight by four gives 32 colour indexes, all 0, stored row by row.
    std::vector<uint8_t> pixels = std::vector<uint8_t>(32, 0);
    // Entry 8 holds 56, which the palette case below expects to be reported as (85, 85, 85).
    std::vector<uint8_t> palette = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
};

void Write(const fs::path& path, const Picture& p) {
    // Inside a void helper, a failing ASSERT_TRUE returns only from Write; the calling test goes
    // on.
    ASSERT_TRUE(WriteIndexedPng(path.string(), p.width, p.height, p.pixels.data(), p.palette.data()));
}

TEST(GoldenPng, AMissingGoldenIsWrittenAndTheCheckFails) {
    test::PackageFolder scratch;
    Write(scratch / "actual.png", Picture{});
    const fs::path golden = scratch / "golden" / "title" / "logo.png";
    EXPECT_EQ(test::CompareWithGolden(scratch / "actual.png", golden),
              "new golden written: " + golden.string() + " \u2014 look at it, then commit it");
    // The new golden is a byte-for-byte copy of the actual picture.
    EXPECT_EQ(scratch.Read("golden/title/logo.png"), scratch.Read("actual.png"));
    // The next run finds it equal.
    EXPECT_EQ(test::CompareWithGolden(scratch / "actual.png", golden), "");
    // An equal comparison leaves no ACTUAL picture beside the golden.
    EXPECT_FALSE(fs::exists(test::ActualPathFor(golden)));
}

TEST(GoldenPng, AMismatchSaysWhatDiffersAndLeavesTheActualPictureBesideTheGolden) {
    struct Case {
        const char* what;
        std::function<void(Picture&)> change;
        std::string message;
    };
    // Pixels are indexed y * 8 + x, so index 21 is (5, 2) and index 9 is (1, 1), the first of 9,
    // 30 and 31 in row order.
    const std::vector<Case> cases = {
        // clang-format off
        {"one pixel", [](Picture& p) { p.pixels[2 * 8 + 5] = 12; },
         "1 pixel differs; the first at (5, 2) is 12, the golden's 0"},
        {"pixels", [](Picture& p) { p.pixels[9] = p.pixels[30] = p.pixels[31] = 8; },
         "3 pixels differ; the first at (1, 1) is 8, the golden's 0"},
        {"palette", [](Picture& p) { p.palette[8] = 0; },
         "palette entry 8 is (0, 0, 0), the golden's (85, 85, 85)"},
        {"size", [](Picture& p) { p.height = 3; }, "the picture is 8 x 3, the golden 8 x 4"},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh folder, so no golden or ACTUAL file carries over from the
        // previous case.
        test::PackageFolder scratch;
        const fs::path golden = scratch / "map.png";
        Write(golden, Picture{});
        Picture changed;
        c.change(changed);
        Write(scratch / "actual.png", changed);
        // The kept picture sits beside the golden, with -ACTUAL added to its stem.
        const fs::path kept = scratch / "map-ACTUAL.png";
        EXPECT_EQ(test::ActualPathFor(golden), kept);
        EXPECT_EQ(test::CompareWithGolden(scratch / "actual.png", golden),
                  golden.string() + ": " + c.message + "; actual picture: " + kept.string());
        EXPECT_EQ(scratch.Read("map-ACTUAL.png"), scratch.Read("actual.png"));
    }
}

}  // namespace
}  // namespace pelko
