// A scripted game through pelko-run on the built package: the ship flies into a planet,
// shoots one bunker and climbs out, then the remaining ships are lost and the score entered.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "tests/support/package_folder.h"
#include "tests/support/png_read.h"

namespace pelko {
namespace {

int CountColour(const test::IndexedPng& img, int x0, int y0, int x1, int y1, int colour) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) n += img.pixels[static_cast<size_t>(y) * img.width + x] == colour;
    return n;
}

// pelko-run passes the package checks only in builds that made PELKO100.EXE beside it.
#ifdef PELKO_BUILT_EXE
TEST(Replay, PlanetVisitShootsOneBunkerAndLeavesThePlanetOpen) {
    test::PackageFolder folder;
    folder.CopyBuiltPackage();
    // Low scores, so that this game's score enters the table at the top.
    std::string table;
    for (int i = 1; i <= 9; ++i) table += " " + std::to_string(i) + " ... 000100 \r\n";
    folder.Write("PELKO100.SCR", std::vector<uint8_t>(table.begin(), table.end()));

    const std::string script = std::string(PELKO_SOURCE_DIR) + "/tests/replays/planet_visit.txt";
    const std::string planePng = (folder / "planet.png").string();
    const std::string mapPng = (folder / "map.png").string();
    const std::string command = std::string(PELKO_RUN) + " --dir '" + folder.path().string() + "' --seed 1 --input '" +
                                script + "' --max-retraces 20000 --plane 639:'" + planePng + "' --snap 682:'" +
                                mapPng + "' > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the run did not end with the answer N";

    // One bunker, 300 points, and nothing more: the planet was not completed.
    const auto saved = folder.Read("PELKO100.SCR");
    const std::string text(saved.begin(), saved.end());
    EXPECT_EQ(text.substr(0, 16), " 1 LVL 000300 \r\n");
    EXPECT_EQ(text.substr(16, 16), " 2 ... 000100 \r\n");

    // On the planet, climbing out: the plateau bunker's picture is gone, the bunker on the
    // left ledge still stands.
    const test::IndexedPng plane = test::ReadIndexedPng(planePng);
    ASSERT_TRUE(plane.ok) << plane.error;
    ASSERT_EQ(plane.width, 1280);
    EXPECT_EQ(CountColour(plane, 474, 220, 498, 229, 12), 0);
    EXPECT_EQ(CountColour(plane, 474, 220, 498, 229, 1), 0);
    EXPECT_GT(CountColour(plane, 14, 150, 38, 159, 12), 10);

    // Back on the map: the planet is still there to be completed, drawn over its hidden disc.
    const test::IndexedPng map = test::ReadIndexedPng(mapPng);
    ASSERT_TRUE(map.ok) << map.error;
    ASSERT_EQ(map.width, 640);
    EXPECT_GT(CountColour(map, 533 - 48, 58 - 32, 533 + 48, 58 + 32, 8), 100);
}
#endif

}  // namespace
}  // namespace pelko
