// Helpers for the flight and shot tests: a game with a ship in play and ways to look at the plane.
#pragma once
#include <vector>

#include "tests/support/fixtures.h"

namespace pelko::test {

struct FlightFixture : GameFixture {
    ShipState& s() { return g().ship; }
    void Keys(int flags) { platform.SetKeyFlags(flags); }
    // A ship in play, drawn, at rest; the view at 0 so that columns 150..489 need no pan.
    void Place(int x, int y, int heading) {
        PlaceShip(g().display, g().ship, g().headings, x, y, heading);
        s().ShipInPlay = 1;
        s().ShipIntact = 1;
        s().EndCountdown = 50;
        s().StepX = s().StepY = 0;
    }
    int Pixel(int x, int y) { return ReadPixel(d(), x, y); }
    int Count(int colour, int x1, int y1, int x2, int y2) {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) n += ReadPixel(d(), x, y) == colour;
        return n;
    }
    std::vector<uint8_t> Plane() { return d().plane; }
    std::vector<double> Frequencies() {
        std::vector<double> f;
        for (const auto& t : platform.tones()) f.push_back(t.frequency);
        return f;
    }
};

}  // namespace pelko::test
