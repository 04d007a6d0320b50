// Building a planet level: terrain drawn twice for thickness, fuel tanks and bunkers placed
// at random among the planet's object places, the saucers started, the rock filled in a
// colour the palette shows black, and the "GET READY !" banner erased.
#include "world/planet_build.h"

#include <string>

#include "common/errors.h"
#include "common/numeric.h"
#include "common/random.h"
#include "display/pictures.h"
#include "game/game_state.h"
#include "shell/data_file.h"
#include "world/colours.h"

namespace pelko {

namespace {

// Raised when a planet definition cannot offer enough places for its tanks or bunkers;
// the random draw would otherwise never end. A fault of the data file, never of our planets.
constexpr int kErrNoFreePlace = 5;

// A table row the definition points at, or run-time error 9 when it lies outside the table.
template <typename Table>
auto& Row(Table& table, int index) {
    if (index < 0 || index >= static_cast<int>(table.size())) throw RunError(kErrIndexOutOfRange);
    return table[index];
}

// Draws place numbers round(r * n) until one passes the test. Before each run of draws the
// places are counted, so a definition without a suitable place stops with an error. A run of
// draws that misses a suitable place this often is beyond any real chance (below e^-70 with
// the most places a planet can have); it takes the first suitable place so that building a
// planet always ends.
constexpr int kMaxPlaceDraws = 1 << 16;

template <typename Suitable>
int DrawPlace(Random& random, const LevelState& lv, int n, Suitable suitable) {
    int first = -1;
    for (int o = 0; o <= n && first < 0; ++o)
        if (suitable(lv.ObjectSlots[o])) first = o;
    if (first < 0) throw RunError(kErrNoFreePlace, "planet definition has too few object places");
    for (int draw = 0; draw < kMaxPlaceDraws; ++draw) {
        const int s = RoundHalfEven(random.Next() * n);
        if (suitable(lv.ObjectSlots[s])) return s;
    }
    return first;
}

}  // namespace

void BuildPlanet(Display& d, Speaker& speaker, Random& random, LevelState& lv, const GameState& st,
                 const PlanetDefinitions& defs, const Pictures& pic) {
    const auto& dir = Row(defs.PlanetDirectory, st.System * 4 + st.Planet - 1);

    // Any tone in progress is cut off (queued even with the sound off).
    QueueTone(speaker, 50, 0);

    // The terrain, every line two pixels thick.
    for (int k = dir[kFirstSegment]; k <= dir[kFirstSegment] + dir[kSegmentSpan]; ++k) {
        const Segment& sg = Row(defs.TerrainSegments, k);
        DrawLine(d, kReplace, kTerrainColour, sg.x1, sg.y1, sg.x2, sg.y2);
        DrawLine(d, kReplace, kTerrainColour, sg.x1, sg.y1 + 1, sg.x2, sg.y2 + 1);
    }

    // The planet's object places, all free.
    const int n = dir[kObjectSpan];
    for (int o = 0; o <= n; ++o) {
        const ObjectPlace& p = Row(defs.PlanetObjects, dir[kFirstObject] + o);
        Row(lv.ObjectSlots, o) = ObjectSlot{p.x, p.y, 1, p.kind};
    }

    // Fuel tanks, never on a kind 1 place.
    lv.TankCount = RoundHalfEven(n * 0.17);
    for (int t = 1; t <= lv.TankCount; ++t) {
        const int s = DrawPlace(random, lv, n, [](const ObjectSlot& o) { return o.free == 1 && o.kind != 1; });
        ObjectSlot& o = lv.ObjectSlots[s];
        o.free = 0;
        PutImage(d, kXor, o.x + 8, o.y + 3, pic.FuelTankImage);
        Row(lv.FuelTanks, t) = FuelTank{1, o.x + 16, o.y + 6};
    }

    // The bunkers take a share of the places left; a planet with a single place gets none.
    const int product = (n - lv.TankCount) * st.TargetPercent;
    lv.TargetCount = RoundHalfEven(product / 100.0 - 1);
    if (lv.TargetCount < 0) lv.TargetCount = 0;

    // Bunkers stand on kind 0 places and hang from all others; the muzzle point lies two
    // pixels beyond the gun's end.
    for (int t = 1; t <= lv.TargetCount; ++t) {
        const int s = DrawPlace(random, lv, n, [](const ObjectSlot& o) { return o.free == 1; });
        ObjectSlot& o = lv.ObjectSlots[s];
        o.free = 0;
        Target& tg = Row(lv.Targets, t);
        if (o.kind == 0) {
            PutImage(d, kXor, o.x + 4, o.y - 9, pic.BunkerUpImage);
            tg = Target{1, o.x + 17, o.y - 11, 0};
        } else {
            PutImage(d, kXor, o.x + 4, o.y + 3, pic.BunkerDownImage);
            tg = Target{1, o.x + 17, o.y + 14, 1};
        }
    }

    // The player watches the rest of the construction.
    BlankScreen(d, 0);

    // Saucers, on planets that have them.
    if (dir[kSaucerAltitude] > 0) {
        lv.Saucers[0] = Saucer{1, 920, 40, 4, 0};
        lv.Saucers[1] = Saucer{1, 1000, 30, -4, 0};
        PutImage(d, kXor, 920, 40, pic.PlanetSaucerImage);
        PutImage(d, kXor, 1000, 30, pic.PlanetSaucerImage);
        lv.SaucerAltitude = dir[kSaucerAltitude];
    } else {
        lv.Saucers[0].state = 2;
        lv.Saucers[1].state = 2;
    }

    // Solid rock: black on the screen, but contact for ship and shots.
    for (int b = dir[kFirstSeed]; b <= dir[kFirstSeed] + dir[kSeedSpan]; ++b) {
        const Seed& sd = Row(defs.FillSeeds, b);
        FloodFill(d, kReplace, kRockColour, sd.x, sd.y);
    }

    // The "GET READY !" banner goes.
    DrawText(d, kReplace, std::string(13, ' '), 275, 20, 12, 0, 8);
}

}  // namespace pelko
