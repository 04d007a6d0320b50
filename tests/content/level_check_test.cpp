// The sixteen planets of the packed data file, built with the real construction code: open
// sky where the ship arrives, solid rock everywhere else, pictures that stand on free ground
// without overlapping, fuel pods the tractor beam can reach, bunkers a shot can reach, and
// enough places for the highest share of manned bunkers.
//
// Set PELKO_PLANET_PNG to a folder to get a picture of every planet (rock shown grey, the
// outline of every picture a place can receive drawn in).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>

#include "common/numeric.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/fixtures.h"

namespace pelko {
namespace {

constexpr int kW = 1280, kH = 350;
constexpr int kHighestPercent = 82;

struct Rect {
    int x, y, w, h;
    bool Overlaps(const Rect& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

// Where each picture lands relative to its place.
Rect BunkerUp(const ObjectPlace& p) { return {p.x + 4, p.y - 9, 25, 10}; }
Rect BunkerDown(const ObjectPlace& p) { return {p.x + 4, p.y + 3, 25, 10}; }
Rect Tank(const ObjectPlace& p) { return {p.x + 8, p.y + 3, 17, 6}; }
Rect Bunker(const ObjectPlace& p) { return p.kind == 0 ? BunkerUp(p) : BunkerDown(p); }

std::vector<Rect> PicturesOf(const ObjectPlace& p) {
    std::vector<Rect> r{Bunker(p)};
    if (p.kind != 1) r.push_back(Tank(p));
    return r;
}

// The packed data file's definitions, read once with the real reader.
const PlanetDefinitions& Definitions() {
    static const PlanetDefinitions defs = [] {
        HeadlessPlatform platform;
        Game g(platform, PELKO_PACKAGE_DIR);
        ReadPlanetsAndTexts(g.shell.folder, g.definitions, g.InstructionLines);
        return g.definitions;
    }();
    return defs;
}

struct PlanetData {
    std::vector<Segment> segments;
    std::vector<ObjectPlace> places;
    std::vector<Seed> seeds;
    int altitude = 0;
};

PlanetData Planet(int p) {
    const PlanetDefinitions& d = Definitions();
    const auto& dir = d.PlanetDirectory[p];
    PlanetData out;
    out.altitude = dir[kSaucerAltitude];
    for (int k = 0; k <= dir[kSegmentSpan]; ++k) out.segments.push_back(d.TerrainSegments[dir[kFirstSegment] + k]);
    for (int k = 0; k <= dir[kObjectSpan]; ++k) out.places.push_back(d.PlanetObjects[dir[kFirstObject] + k]);
    for (int k = 0; k <= dir[kSeedSpan]; ++k) out.seeds.push_back(d.FillSeeds[dir[kFirstSeed] + k]);
    return out;
}

int TankCountFor(int places) { return RoundHalfEven((places - 1) * 0.17); }
int TargetCountFor(int places, int percent) {
    const int n = places - 1;
    return std::max(0, RoundHalfEven((n - TankCountFor(places)) * percent / 100.0 - 1));
}

// A per-pixel grid of the world with the positions a nose-up ship can reach from the start.
class Level {
public:
    explicit Level(int number) : number_(number), data_(Planet(number)) {
        // The terrain alone, drawn as the construction draws it.
        {
            test::GameFixture f;
            Display& d = f.d();
            for (const Segment& s : data_.segments) {
                DrawLine(d, kReplace, 10, s.x1, s.y1, s.x2, s.y2);
                DrawLine(d, kReplace, 10, s.x1, s.y1 + 1, s.x2, s.y2 + 1);
            }
            terrain_.assign(d.plane.begin(), d.plane.begin() + kW * kH);
        }
        // The real construction at the highest share of bunkers.
        built_ = std::make_unique<test::GameFixture>();
        Game& g = built_->g();
        // The real pictures, drawn and captured as at start-up; then a clear plane.
        MakePictures(built_->d(), g.pictures);
        FillRows(built_->d(), 0, kH, 0);
        SetClipWindow(built_->d(), 0, 0, 2000, 350);
        g.definitions = Definitions();
        g.random.Seed(1234 + number);
        g.state.System = number / 4;
        g.state.Planet = number % 4 + 1;
        g.state.TargetPercent = kHighestPercent;
        BuildPlanet(g.display, g.speaker, g.random, g.level, g.state, g.definitions, g.pictures);
        plane_.assign(built_->d().plane.begin(), built_->d().plane.begin() + kW * kH);
        nose_up_ = {g.headings.NoseTable[60], g.headings.RearATable[60], g.headings.RearBTable[60]};
        beamA_ = g.headings.BeamATable[60];
        beamB_ = g.headings.BeamBTable[60];
        for (const Point& c : nose_up_) {
            shipLeft_ = std::min(shipLeft_, c.x);
            shipRight_ = std::max(shipRight_, c.x);
            shipTop_ = std::min(shipTop_, c.y);
            shipBottom_ = std::max(shipBottom_, c.y);
        }
        MarkObstacles();
        FindReachable();
    }

    const PlanetData& data() const { return data_; }
    int T(int x, int y) const { return terrain_[Index(x, y)]; }
    int Built(int x, int y) const { return plane_[Index(x, y)]; }
    bool Sky(int x, int y) const { return sky_[Index(x, y)]; }
    bool Reachable(int x, int y) const { return y >= 0 && y < kH && reach_[Index(x, y)]; }
    int lowestReached() const { return lowestReached_; }

    // The ship's outline box at heading 60 with its centre at (x, y) touches nothing.
    bool ShipFits(int x, int y) const {
        const int y1 = y + shipTop_, y2 = y + shipBottom_;
        if (y1 < 0 || y2 >= kH) return false;
        const int x1 = x + shipLeft_ + kPad, x2 = x + shipRight_ + kPad + 1;
        auto at = [&](int ex, int ey) { return sums_[static_cast<size_t>(ey) * kExt + ex]; };
        return at(x2, y2 + 1) - at(x1, y2 + 1) - at(x2, y1) + at(x1, y1) == 0;
    }

    // The tractor beam's search and catch, from a ship hovering nose up at (sx, sy).
    bool Catches(int sx, int sy, const ObjectPlace& p) const {
        bool terrain = false;
        for (int y = sy; y <= sy + 50 && y < kH; ++y)
            if (plane_[Index(sx, y)] == 10 || terrain_[Index(sx, y)] == 10) {
                terrain = true;
                break;
            }
        if (!terrain) return false;
        const int tankX = p.x + 16, tankY = p.y + 6;
        const int a = sy + beamA_.y - tankY, b = sy + beamB_.y - tankY;
        return a > 0 && a < 34 && b > 0 && b < 34 && sx + beamA_.x < tankX && tankX < sx + beamB_.x;
    }

    // A hover position the ship can reach and from which the beam takes the pod.
    std::optional<Point> HoverFor(const ObjectPlace& p, int leftmost = 0) const {
        for (int sy = p.y - 40; sy <= p.y + 8; ++sy)
            for (int sx = p.x - 20; sx <= p.x + 52; ++sx)
                if (sx >= leftmost && sx < kW && Reachable(sx, sy) && Catches(sx, sy, p)) return Point{sx, sy};
        return std::nullopt;
    }
    bool PodCatchable(const ObjectPlace& p) const { return HoverFor(p).has_value(); }

    // The game as the real construction left it.
    Game& game() const { return built_->g(); }
    HeadlessPlatform& platform() const { return built_->platform; }

    // A reachable ship position with a clear line of fire to the bunker's picture.
    bool BunkerShootable(const ObjectPlace& p) const {
        const Rect r = Bunker(p);
        const Point aims[] = {{r.x + 12, r.y + 5}, {r.x + 3, r.y + 5}, {r.x + 21, r.y + 5}};
        for (int sy = std::max(23, r.y - 160); sy <= std::min(340, r.y + 160); sy += 3)
            for (int dx = -200; dx <= 200; dx += 3) {
                const int sx = Wrap(r.x + 12 + dx);
                if (!Reachable(sx, sy)) continue;
                for (const Point& a : aims)
                    if (ClearLine(sx, sy, a, r)) return true;
            }
        return false;
    }

    void WritePng(const std::string& folder) const {
        std::vector<uint8_t> img = plane_;
        auto outline = [&](const Rect& r, uint8_t c) {
            for (int x = r.x; x < r.x + r.w; ++x) {
                img[Index(Wrap(x), r.y)] = c;
                img[Index(Wrap(x), r.y + r.h - 1)] = c;
            }
            for (int y = r.y; y < r.y + r.h; ++y) {
                img[Index(Wrap(r.x), y)] = c;
                img[Index(Wrap(r.x + r.w - 1), y)] = c;
            }
        };
        for (const ObjectPlace& p : data_.places) {
            if (p.kind != 1) outline(Tank(p), 9);
            outline(Bunker(p), p.kind == 0 ? 12 : (p.kind == 1 ? 13 : 14));
        }
        std::array<uint8_t, 16> palette = kStandardEgaPalette;
        palette[8] = 0x38;
        std::filesystem::create_directories(folder);
        WriteIndexedPng(folder + "/planet" + std::to_string(number_ + 1) + ".png", kW, kH, img.data(), palette.data());
    }

private:
    static constexpr int kPad = 16, kExt = kW + 2 * kPad + 1;
    static int Index(int x, int y) { return y * kW + x; }
    static int Wrap(int x) { return ((x % kW) + kW) % kW; }

    // Everything a ship must not touch: terrain, rock, and every picture any place may get.
    void MarkObstacles() {
        blocked_.assign(kW * kH, 0);
        for (int i = 0; i < kW * kH; ++i) blocked_[i] = terrain_[i] != 0 || plane_[i] == 8;
        for (const ObjectPlace& p : data_.places)
            for (const Rect& r : PicturesOf(p))
                for (int y = r.y; y < r.y + r.h; ++y)
                    for (int x = r.x; x < r.x + r.w; ++x)
                        if (y >= 0 && y < kH) blocked_[Index(Wrap(x), y)] = 1;
        // Summed counts of blocked pixels, with the wrapped columns on both sides.
        sums_.assign(static_cast<size_t>(kExt) * (kH + 1), 0);
        for (int y = 0; y < kH; ++y)
            for (int e = 1; e < kExt; ++e)
                sums_[static_cast<size_t>(y + 1) * kExt + e] =
                    sums_[static_cast<size_t>(y + 1) * kExt + e - 1] + sums_[static_cast<size_t>(y) * kExt + e] -
                    sums_[static_cast<size_t>(y) * kExt + e - 1] + blocked_[Index(Wrap(e - 1 - kPad), y)];
        // Open sky: everything the terrain leaves connected to the start point.
        sky_.assign(kW * kH, 0);
        std::deque<int> q{Index(320, 30)};
        sky_[q.front()] = 1;
        while (!q.empty()) {
            const int i = q.front();
            q.pop_front();
            const int x = i % kW, y = i / kW;
            const int next[4][2] = {{Wrap(x + 1), y}, {Wrap(x - 1), y}, {x, y + 1}, {x, y - 1}};
            for (auto& n : next) {
                if (n[1] < 0 || n[1] >= kH) continue;
                const int j = Index(n[0], n[1]);
                if (!sky_[j] && terrain_[j] == 0) {
                    sky_[j] = 1;
                    q.push_back(j);
                }
            }
        }
    }

    // Every position a nose-up ship can be moved to, one pixel at a time, from (320, 30),
    // without touching anything and without leaving through the top (rows below 23).
    void FindReachable() {
        reach_.assign(kW * kH, 0);
        std::vector<uint8_t> fits(kW * kH, 0);
        for (int y = 23; y <= 340; ++y)
            for (int x = 0; x < kW; ++x) fits[Index(x, y)] = ShipFits(x, y);
        std::deque<int> q;
        if (fits[Index(320, 30)]) {
            reach_[Index(320, 30)] = 1;
            q.push_back(Index(320, 30));
        }
        while (!q.empty()) {
            const int i = q.front();
            q.pop_front();
            const int x = i % kW, y = i / kW;
            lowestReached_ = std::max(lowestReached_, y);
            const int next[4][2] = {{Wrap(x + 1), y}, {Wrap(x - 1), y}, {x, y + 1}, {x, y - 1}};
            for (auto& n : next) {
                if (n[1] < 23 || n[1] > 340) continue;
                const int j = Index(n[0], n[1]);
                if (!reach_[j] && fits[j]) {
                    reach_[j] = 1;
                    q.push_back(j);
                }
            }
        }
    }

    // A shot's path from (sx, sy) to the aim point: free pixels until it enters the target.
    bool ClearLine(int sx, int sy, Point aim, const Rect& target) const {
        int ax = aim.x;  // the aim brought round the wrapping world to the ship's side
        while (ax - sx > kW / 2) ax -= kW;
        while (sx - ax > kW / 2) ax += kW;
        const int steps = std::max(std::abs(ax - sx), std::abs(aim.y - sy));
        if (steps > 330) return false;  // beyond a shot's reach
        for (int k = 1; k <= steps; ++k) {
            const int x = Wrap(sx + RoundHalfEven(double(ax - sx) * k / steps));
            const int y = sy + RoundHalfEven(double(aim.y - sy) * k / steps);
            if (x >= target.x && x < target.x + target.w && y >= target.y && y < target.y + target.h) return true;
            if (blocked_[Index(x, y)]) return false;
        }
        return true;
    }

    int number_;
    PlanetData data_;
    std::vector<uint8_t> terrain_, plane_, blocked_, sky_, reach_;
    std::vector<int> sums_;
    std::unique_ptr<test::GameFixture> built_;
    std::array<Point, 3> nose_up_{};
    Point beamA_, beamB_;
    int shipLeft_ = 0, shipRight_ = 0, shipTop_ = 0, shipBottom_ = 0;
    int lowestReached_ = 0;
};

// Each planet is analysed once per run.
const Level& LevelOf(int number) {
    static std::array<std::unique_ptr<Level>, 16> cache;
    if (!cache[number]) cache[number] = std::make_unique<Level>(number);
    return *cache[number];
}

class PlanetCheck : public ::testing::TestWithParam<int> {};

TEST_P(PlanetCheck, IsPlayable) {
    const int number = GetParam();
    const Level& lv = LevelOf(number);
    const PlanetData& pd = lv.data();
    if (const char* dir = std::getenv("PELKO_PLANET_PNG")) lv.WritePng(dir);

    // Enough places for the highest share of bunkers, within the level tables.
    const int places = static_cast<int>(pd.places.size());
    ASSERT_LE(places, 51);
    const int tanks = TankCountFor(places), targets = TargetCountFor(places, kHighestPercent);
    const int tankPlaces = static_cast<int>(
        std::count_if(pd.places.begin(), pd.places.end(), [](const ObjectPlace& p) { return p.kind != 1; }));
    EXPECT_GE(tankPlaces, tanks);
    EXPECT_GE(places, tanks + targets);
    EXPECT_LE(tanks, 10);
    EXPECT_LE(targets, 40);

    // Terrain lines join end to end; a chain ends only at the edges of the world.
    std::multiset<std::pair<int, int>> ends;
    for (const Segment& s : pd.segments) {
        ends.insert({s.x1, s.y1});
        ends.insert({s.x2, s.y2});
    }
    for (const auto& e : ends) {
        const bool edge = e.first == 0 || e.first == kW - 1 || e.second == kH - 1;
        EXPECT_TRUE(edge || ends.count(e) >= 2) << "loose end at " << e.first << "," << e.second;
    }
    // The world wraps without a seam: the terrain in column 1279 continues in column 0.
    for (int y = 0; y < kH; ++y) EXPECT_EQ(lv.T(0, y) == 10, lv.T(kW - 1, y) == 10) << "seam at row " << y;

    // The band the ship arrives in is open sky, and nothing of the rock fill leaked into the sky.
    for (int y = 15; y <= 48; ++y)
        for (int x = 0; x < kW; ++x) ASSERT_EQ(lv.T(x, y), 0) << "terrain in the arrival band at " << x << "," << y;
    EXPECT_TRUE(lv.Reachable(320, 30));
    for (const Seed& s : pd.seeds) {
        EXPECT_EQ(lv.T(s.x, s.y), 0) << "seed on a terrain line at " << s.x << "," << s.y;
        EXPECT_FALSE(lv.Sky(s.x, s.y)) << "seed in the sky at " << s.x << "," << s.y;
    }
    int leaks = 0, unfilled = 0;
    std::vector<Rect> pictures;
    for (const ObjectPlace& p : pd.places)
        for (const Rect& r : PicturesOf(p)) pictures.push_back(r);
    auto inPicture = [&](int x, int y) {
        for (const Rect& r : pictures)
            if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return true;
        return false;
    };
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            if (lv.Sky(x, y) && lv.Built(x, y) == 8) ++leaks;
            if (!lv.Sky(x, y) && lv.T(x, y) == 0 && lv.Built(x, y) != 8 && !inPicture(x, y)) ++unfilled;
        }
    EXPECT_EQ(leaks, 0) << "rock fill in the sky";
    EXPECT_EQ(unfilled, 0) << "pixels cut off from the sky but not filled as rock";

    // Saucers fly above the highest terrain.
    if (pd.altitude > 0) {
        for (int y = 0; y <= pd.altitude + 7; ++y)
            for (int x = 0; x < kW; ++x) ASSERT_EQ(lv.T(x, y), 0) << "terrain in the saucers' sky at " << x << "," << y;
    }

    // Every picture on free pixels, resting on or hanging from terrain, overlapping nothing.
    for (size_t i = 0; i < pd.places.size(); ++i) {
        const ObjectPlace& p = pd.places[i];
        std::ostringstream where;
        where << "place " << i << " (" << p.x << "," << p.y << "," << p.kind << ")";
        for (const Rect& r : PicturesOf(p)) {
            bool free = true;
            for (int y = r.y; y < r.y + r.h; ++y)
                for (int x = r.x; x < r.x + r.w; ++x) free = free && y >= 0 && y < kH && x < kW && lv.T(x, y) == 0;
            EXPECT_TRUE(free) << where.str() << ": picture on terrain";
        }
        const Rect b = Bunker(p);
        const int supportRow = p.kind == 0 ? p.y + 1 : p.y + 2;
        int unsupported = 0;
        for (int x = b.x; x < b.x + b.w; ++x) unsupported += lv.T(x, supportRow) != 10;
        EXPECT_EQ(unsupported, 0) << where.str() << ": bunker columns not on (or under) terrain";
        if (p.kind != 1) {
            const Rect t = Tank(p);
            int open = 0;
            for (int x = t.x; x < t.x + t.w; ++x) open += lv.T(x, p.y + 2) != 10;
            EXPECT_EQ(open, 0) << where.str() << ": pod columns not under terrain";
            EXPECT_TRUE(lv.PodCatchable(p)) << where.str() << ": pod out of the beam's reach";
        }
        EXPECT_TRUE(lv.BunkerShootable(p)) << where.str() << ": bunker out of the line of fire";
        for (size_t j = i + 1; j < pd.places.size(); ++j)
            for (const Rect& r : PicturesOf(p))
                for (const Rect& o : PicturesOf(pd.places[j]))
                    EXPECT_FALSE(r.Overlaps(o)) << where.str() << " overlaps place " << j;
        if (pd.altitude > 0) {
            for (const Rect& r : PicturesOf(p))
                for (const Rect& s : {Rect{920, 40, 8, 7}, Rect{1000, 30, 8, 7}})
                    EXPECT_FALSE(r.Overlaps(s)) << where.str() << " overlaps a saucer";
        }
    }
}

// The pods the construction placed come up with the real tractor beam: the ship hovers nose
// up at a reachable place above each, holds the shield key for one flight pass, touches
// nothing, and gains the pod's fuel.
TEST_P(PlanetCheck, PodsComeUpWithTheRealBeam) {
    const Level& lv = LevelOf(GetParam());
    Game& g = lv.game();
    int tried = 0;
    for (int t = 1; t <= g.level.TankCount; ++t) {
        FuelTank& tank = g.level.FuelTanks[t];
        const ObjectPlace place{tank.x - 16, tank.y - 6, 0};
        // Keep clear of the world's seam, where the plane's rows are one apart.
        const std::optional<Point> hover = lv.HoverFor(place, 150);
        if (!hover) continue;
        ++tried;
        g.ScrollX = std::max(0, hover->x - 320);
        g.state.Fuel = 100;
        PlaceShip(g.display, g.ship, g.headings, hover->x, hover->y, 60);
        g.ship.ShipInPlay = 1;
        g.ship.ShipIntact = 1;
        g.ship.TurnOnlyPass = 1;
        lv.platform().SetKeyFlags(0x80 | 4);
        FlightPass(FlightParts(g), FlightWorld::Planet);
        EXPECT_EQ(g.ship.ShipIntact, 1) << "pod " << t << " at " << tank.x << "," << tank.y;
        EXPECT_EQ(tank.state, 0) << "pod " << t << " at " << tank.x << "," << tank.y;
        EXPECT_EQ(g.state.Fuel, 100 - 7 + 1000) << "pod " << t;
        RemoveShip(g.display, g.ship, g.headings);
        lv.platform().SetKeyFlags(0x80);
    }
    EXPECT_GT(tried, 0);
}

INSTANTIATE_TEST_SUITE_P(AllSixteen, PlanetCheck, ::testing::Range(0, 16),
                         [](const auto& test) { return "Planet" + std::to_string(test.param + 1); });

TEST(PlanetSet, EverySystemHasAWayOutThroughTheBottomAndTheTablesHoldTheLot) {
    for (int system = 0; system < 4; ++system) {
        bool exit = false;
        for (int planet = 0; planet < 4 && !exit; ++planet) exit = LevelOf(system * 4 + planet).lowestReached() >= 336;
        EXPECT_TRUE(exit) << "system " << system + 1 << " has no way out through the bottom";
    }
    int segments = 0, places = 0, seeds = 0;
    for (const auto& dir : Definitions().PlanetDirectory) {
        segments += dir[kSegmentSpan] + 1;
        places += dir[kObjectSpan] + 1;
        seeds += dir[kSeedSpan] + 1;
    }
    EXPECT_LE(segments, kSegmentCapacity);
    EXPECT_LE(places, kObjectCapacity);
    EXPECT_LE(seeds, kSeedCapacity);
}

}  // namespace
}  // namespace pelko
