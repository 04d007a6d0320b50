// Small planet definitions written straight into a game's tables, for the level tests.
#pragma once
#include <vector>

#include "platform/headless/headless_platform.h"
#include "program/game.h"
#include "tests/support/fixtures.h"

namespace pelko::test {

struct PlanetSketch {
    std::vector<Segment> segments;
    int saucerAltitude = 0;
    std::vector<ObjectPlace> places;
    std::vector<Seed> seeds;
};

// Writes the sketch as definition `number` (0..15), its rows starting at the given table rows.
inline void InstallPlanet(Game& g, int number, const PlanetSketch& p, int firstSegment = 0, int firstObject = 0,
                          int firstSeed = 0) {
    PlanetDefinitions& d = g.definitions;
    auto& dir = d.PlanetDirectory[number];
    dir[kSegmentSpan] = static_cast<int>(p.segments.size()) - 1;
    dir[kSaucerAltitude] = p.saucerAltitude;
    dir[kObjectSpan] = static_cast<int>(p.places.size()) - 1;
    dir[kSeedSpan] = static_cast<int>(p.seeds.size()) - 1;
    dir[kFirstSegment] = firstSegment;
    dir[kFirstObject] = firstObject;
    dir[kFirstSeed] = firstSeed;
    for (size_t i = 0; i < p.segments.size(); ++i) d.TerrainSegments[firstSegment + i] = p.segments[i];
    for (size_t i = 0; i < p.places.size(); ++i) d.PlanetObjects[firstObject + i] = p.places[i];
    for (size_t i = 0; i < p.seeds.size(); ++i) d.FillSeeds[firstSeed + i] = p.seeds[i];
}

// `count` places of the given kind spread along a row, 40 columns apart.
inline std::vector<ObjectPlace> PlacesInRow(int count, int y, int kind, int firstX = 20) {
    std::vector<ObjectPlace> v;
    for (int i = 0; i < count; ++i) v.push_back({firstX + 40 * i, y, kind});
    return v;
}

// A one-pixel picture of one colour: shows exactly where a picture's corner was put.
inline ImageBuffer MarkerImage(int colour) {
    ImageBuffer img;
    img.width = img.height = 1;
    img.planeMask = 15;
    img.pixels = {static_cast<uint8_t>(colour)};
    return img;
}

// The start-up pictures, drawn and captured, then the plane cleared and the clip window
// opened to the whole plane again.
inline void PreparePictures(GameFixture& f) {
    MakePictures(f.d(), f.g().pictures);
    SetClipWindow(f.d(), 0, 0, 2000, 350);
    FillRows(f.d(), 0, 410, 0);
}

// Runs `body` until it returns (false) or the headless machine's retrace limit stops it (true).
template <typename Body>
bool StopsAtRetraceLimit(Body body) {
    try {
        body();
        return false;
    } catch (const RetraceLimitReached&) {
        return true;
    }
}

// Options for a run that stops after `retraces` retraces.
inline HeadlessOptions StopAfter(long retraces) {
    HeadlessOptions o;
    o.maxRetraces = retraces;
    return o;
}

}  // namespace pelko::test
