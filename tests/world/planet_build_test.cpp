// Building a planet: counts of tanks and bunkers, where they go, terrain, rock and saucers.
#include <gtest/gtest.h>

#include <set>

#include "common/errors.h"
#include "tests/support/fixtures.h"
#include "tests/world/level_support.h"

namespace pelko {
namespace {

using test::GameFixture;
using test::InstallPlanet;
using test::PlacesInRow;
using test::PlanetSketch;

// Thirty places, alternating kinds 0, 1, 2 (standing, hanging and no-tank places).
PlanetSketch ThirtyPlaces() {
    PlanetSketch p;
    p.segments = {{0, 300, 1279, 300}};
    // Place i sits at x = 20 + 40i, so (x - 20) / 40 gives the index back; odd places are at row
    // 100 and even ones at row 280, and the kind cycles 0, 1, 2. For example, place 4 is (180,
    // 280) of kind 1.
    for (int i = 0; i < 30; ++i) p.places.push_back({20 + 40 * i, i % 2 ? 100 : 280, i % 3});
    return p;
}

// Writes the system, planet and percent into the state before BuildPlanet reads them. The defaults
// (system 0, planet 1) reach entry 0, the entry these tests install, since entries are numbered
// system x 4 + planet - 1.
void Build(GameFixture& f, int percent, int system = 0, int planet = 1) {
    f.g().state.System = system;
    f.g().state.Planet = planet;
    f.g().state.TargetPercent = percent;
    BuildPlanet(f.g().display, f.g().speaker, f.g().random, f.g().level, f.g().state, f.g().definitions,
                f.g().pictures);
}

TEST(PlanetBuild, ThirtyPlacesAtFiftyEightPercentGiveFiveTanksAndThirteenBunkers) {
    GameFixture f;
    const PlanetSketch p = ThirtyPlaces();
    InstallPlanet(f.g(), 0, p);
    Pictures& pic = f.g().pictures;
    pic.FuelTankImage = test::MarkerImage(9);
    pic.BunkerUpImage = test::MarkerImage(12);
    pic.BunkerDownImage = test::MarkerImage(5);
    Build(f, 58);
    Display& d = f.d();
    const LevelState& lv = f.g().level;
    ASSERT_EQ(lv.TankCount, 5);
    // Bunkers follow the rule worked through in the next test: (30 - 5 - 1) x 58 / 100 - 1 =
    // 12.92, rounded to 13. With the 5 tanks, that uses 18 of the 30 places.
    ASSERT_EQ(lv.TargetCount, 13);

    std::set<int> used;
    auto placeAt = [&](int x) {
        // Maps an object's place x back to a place index, and checks that it lands exactly on a
        // place, that no place holds two objects, and that the place's slot is marked taken.
        const int i = (x - 20) / 40;
        EXPECT_EQ((x - 20) % 40, 0);
        EXPECT_TRUE(used.insert(i).second) << "place " << i << " used twice";
        EXPECT_EQ(lv.ObjectSlots[i].free, 0);
        return p.places[i];
    };
    for (int t = 1; t <= 5; ++t) {
        const FuelTank& tank = lv.FuelTanks[t];
        // A tank sits 16 right of its place and 6 rows below it, and its picture shows at (x + 8,
        // y + 3) in marker colour 9.
        const ObjectPlace o = placeAt(tank.x - 16);
        EXPECT_EQ(tank.state, 1);
        EXPECT_EQ(tank.y, o.y + 6);
        EXPECT_NE(o.kind, 1) << "a fuel tank on a kind 1 place";
        EXPECT_EQ(ReadPixel(d, o.x + 8, o.y + 3), 9);
    }
    for (int t = 1; t <= 13; ++t) {
        const Target& tg = lv.Targets[t];
        // Kind 0 places get the up bunker, 11 rows above the place. Kinds 1 and 2 get orientation
        // 1, 14 rows below, so bunkers also use places that take no tank.
        const ObjectPlace o = placeAt(tg.x - 17);
        EXPECT_EQ(tg.state, 1);
        EXPECT_EQ(tg.orientation, o.kind == 0 ? 0 : 1);
        EXPECT_EQ(tg.y, o.kind == 0 ? o.y - 11 : o.y + 14);
        if (o.kind == 0)
            EXPECT_EQ(ReadPixel(d, o.x + 4, o.y - 9), 12);
        else
            EXPECT_EQ(ReadPixel(d, o.x + 4, o.y + 3), 5);
    }
    // The unused slots must add up to 12, one for each place left over.
    int stillFree = 0;
    for (int o = 0; o < 30; ++o) stillFree += lv.ObjectSlots[o].free;
    EXPECT_EQ(stillFree, 30 - 18);
}

TEST(PlanetBuild, CountsOfTanksAndBunkers) {
    struct Case {
        // Bunkers come from (places - tanks - 1) x percent / 100 - 1, rounded half to even and
        // never below zero. A single place gives -1, which still yields no bunkers.
        int places, percent, tanks, targets;
    } cases[] = {
        {1, 58, 0, 0},    // a single place: round(-1) would be -1; no bunkers at all
        {3, 58, 0, 0},    // 2 x 58 / 100 - 1 = 0.16
        {4, 58, 1, 0},    // n - tanks = 2
        {5, 50, 1, 0},    // 3 x 50 / 100 - 1 = 0.5, half to even gives 0
        {9, 50, 1, 2},    // 7 x 50 / 100 - 1 = 2.5 gives 2
        {7, 50, 1, 2},    // 5 x 50 / 100 - 1 = 1.5 gives 2
        {51, 82, 8, 33},  // round(8.5) = 8 tanks; 42 x 82 / 100 - 1 = 33.44
    };
    for (const Case& c : cases) {
        // Each case gets a fresh fixture, so nothing from an earlier case is left.
        GameFixture f;
        PlanetSketch p;
        p.places = PlacesInRow(c.places, 200, 0);
        InstallPlanet(f.g(), 0, p);
        Build(f, c.percent);
        EXPECT_EQ(f.g().level.TankCount, c.tanks) << c.places << " places";
        EXPECT_EQ(f.g().level.TargetCount, c.targets) << c.places << " places at " << c.percent;
    }
}

TEST(PlanetBuild, SameSeedGivesSamePlacementsAndPlane) {
    HeadlessOptions o;
    o.seed = 77;
    GameFixture a(o), b(o);
    a.g().random.Seed(77);
    b.g().random.Seed(77);
    for (GameFixture* f : {&a, &b}) {
        InstallPlanet(f->g(), 0, ThirtyPlaces());
        Build(*f, 66);
    }
    // More slots than are in use are compared, so empty slots must match too; then the whole drawn
    // plane is compared.
    for (int t = 1; t <= 40; ++t) {
        EXPECT_EQ(a.g().level.Targets[t].x, b.g().level.Targets[t].x);
        EXPECT_EQ(a.g().level.Targets[t].y, b.g().level.Targets[t].y);
    }
    for (int t = 1; t <= 10; ++t) EXPECT_EQ(a.g().level.FuelTanks[t].x, b.g().level.FuelTanks[t].x);
    EXPECT_EQ(a.d().plane, b.d().plane);

    GameFixture c;
    c.g().random.Seed(78);
    InstallPlanet(c.g(), 0, ThirtyPlaces());
    Build(c, 66);
    bool differs = false;
    // One bunker at a different x is enough to show that the seed reaches the placement.
    for (int t = 1; t <= a.g().level.TargetCount; ++t) differs |= a.g().level.Targets[t].x != c.g().level.Targets[t].x;
    EXPECT_TRUE(differs) << "another seed placed every bunker the same";
}

TEST(PlanetBuild, DefinitionWithoutPlacesForTanksStopsWithAnError) {
    GameFixture f;
    PlanetSketch p;
    p.places = PlacesInRow(30, 200, 1);  // kind 1 places never take a tank
    InstallPlanet(f.g(), 0, p);
    try {
        // No place can take a tank, so BuildPlanet raises RunError code 5 instead of returning.
        Build(f, 58);
        FAIL() << "no error raised";
    } catch (const RunError& e) {
        EXPECT_EQ(e.code, 5);
    }
}

TEST(PlanetBuild, DefinitionPointingOutsideItsTablesIsAnIndexError) {
    GameFixture f;
    PlanetSketch p;
    p.places = PlacesInRow(3, 200, 0);
    InstallPlanet(f.g(), 0, p);
    // The planet's objects now start two entries before kObjectCapacity, so its three places need
    // one entry past the end of the table.
    f.g().definitions.PlanetDirectory[0][kFirstObject] = kObjectCapacity - 2;
    try {
        Build(f, 58);
        FAIL() << "no error raised";
    } catch (const RunError& e) {
        EXPECT_EQ(e.code, kErrIndexOutOfRange);
    }
}

TEST(PlanetBuild, TerrainIsTwoPixelsThickAndRockIsFilledInColourEight) {
    GameFixture f;
    PlanetSketch p;
    // A box of terrain whose inside is rock, and one steep line.
    p.segments = {
        {100, 200, 300, 200}, {300, 200, 300, 260}, {300, 260, 100, 260}, {100, 260, 100, 200}, {500, 100, 510, 150}};
    p.places = PlacesInRow(1, 40, 0, 600);
    p.seeds = {{200, 230}};
    // 4 x 2 + 3 - 1 = 10 is the entry that Build(f, 58, 2, 3) reaches.
    InstallPlanet(f.g(), 4 * 2 + 3 - 1, p, 5, 7, 2);  // system 2, planet 3
    Display& d = f.d();
    // Set beforehand, so the test can see that building clears it.
    d.frame.blanked = true;
    Build(f, 58, 2, 3);
    // Terrain draws colour 10 on its own row and the row below it, not above; the steep line from
    // (500, 100) is thickened the same way.
    EXPECT_EQ(ReadPixel(d, 150, 200), 10);
    EXPECT_EQ(ReadPixel(d, 150, 201), 10);
    EXPECT_EQ(ReadPixel(d, 150, 199), 0);
    EXPECT_EQ(ReadPixel(d, 500, 100), 10);
    EXPECT_EQ(ReadPixel(d, 500, 101), 10);
    // The seed at (200, 230) inside the box fills the rock there with colour 8, while (150, 300)
    // outside stays black.
    EXPECT_EQ(ReadPixel(d, 150, 230), 8);
    EXPECT_EQ(ReadPixel(d, 150, 300), 0);
    EXPECT_FALSE(d.frame.blanked);
    const auto& tones = f.platform.tones();
    ASSERT_FALSE(tones.empty());
    EXPECT_EQ(tones.front().frequency, 50);
    EXPECT_EQ(tones.front().ticks, 0);
}

TEST(PlanetBuild, SaucersOnlyWhereTheDefinitionHasAnAltitude) {
    GameFixture f;
    PlanetSketch p;
    p.places = PlacesInRow(2, 200, 0);
    p.saucerAltitude = 150;
    InstallPlanet(f.g(), 0, p);
    f.g().pictures.PlanetSaucerImage = test::MarkerImage(14);
    // The same sketch, now with no altitude, becomes entry 1, which is planet 2.
    p.saucerAltitude = 0;
    InstallPlanet(f.g(), 1, p);
    LevelState& lv = f.g().level;

    Build(f, 58, 0, 1);
    // Altitude 150 launches both saucers: saucer 0 at (920, 40) moving right by 4, and saucer 1 at
    // (1000, 30) moving left by 4, each drawn in the marker colour.
    EXPECT_EQ(lv.SaucerAltitude, 150);
    EXPECT_EQ(lv.Saucers[0].state, 1);
    EXPECT_EQ(lv.Saucers[0].x, 920);
    EXPECT_EQ(lv.Saucers[0].y, 40);
    EXPECT_EQ(lv.Saucers[0].dx, 4);
    EXPECT_EQ(lv.Saucers[1].state, 1);
    EXPECT_EQ(lv.Saucers[1].x, 1000);
    EXPECT_EQ(lv.Saucers[1].y, 30);
    EXPECT_EQ(lv.Saucers[1].dx, -4);
    EXPECT_EQ(ReadPixel(f.d(), 920, 40), 14);
    EXPECT_EQ(ReadPixel(f.d(), 1000, 30), 14);

    Build(f, 58, 0, 2);
    // With no altitude, both saucers get state 2, and SaucerAltitude keeps its value from the
    // previous build.
    EXPECT_EQ(lv.Saucers[0].state, 2);
    EXPECT_EQ(lv.Saucers[1].state, 2);
    EXPECT_EQ(lv.SaucerAltitude, 150) << "a planet without saucers keeps the old altitude";
}

}  // namespace
}  // namespace pelko
