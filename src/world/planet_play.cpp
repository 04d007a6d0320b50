// One visit to a planet: the frame loop, the bunkers' gunfire, the two saucers, lost ships
// and the completion of the planet when the ship leaves it with every bunker destroyed.
#include "world/planet_play.h"

#include <cstdlib>

#include "common/numeric.h"
#include "game/hud.h"
#include "world/flight.h"
#include "world/planet_width.h"

namespace pelko {

namespace {

// x of the view's centre column in the world.
int ViewCentre(int scrollX) { return FirstTurnX(scrollX + 320); }

// A new ship after a loss, where the old one was (ShipX and the view stay), nose down.
void PlaceNewShip(Flight w) {
    ShipState& sh = w.ship;
    sh.ShipIntact = 1;
    PlaceShip(w.display, w.ship, w.headings, sh.ShipX, kStartY, RoundHalfEven(kDirectionCount * 0.25));
    PullDown(sh);
    sh.ShipInPlay = 1;
    sh.EndCountdown = 50;
    DrawHud(w.display, w.state, w.modes, w.ScrollX);
}

// The ship left the planet alive: with no bunker standing the planet is done, and the first
// planet done in a system fixes the worth and the difficulty of the rest.
void CompletePlanet(Flight w) {
    GameState& s = w.state;
    const LevelState& lv = w.level;
    bool completed = true;
    for (int t = 1; t <= lv.TargetCount; ++t)
        if (lv.Targets[t].state != 0) completed = false;
    if (completed) {
        auto& system = w.planets[s.System + 1];  // rows 1..4
        PlanetEntry& e = system[s.Planet];
        e.open = 0;
        s.PlanetsLeft -= 1;
        StartCompletionBurst(w.burst, w.random, e.mapX, e.mapY);
        if (s.WorthFixed == 0) {
            s.WorthFixed = 1;
            for (int k = 1; k <= 4; ++k) system[k].worth = e.baseWorth;
            SetPlanetConstants(w.state);
            s.FireHoldBase -= 0.025f * static_cast<float>(s.System);
            s.FireHold = s.FireHoldBase;
        }
        AwardPoints(w.state, w.modes, w.speaker, 1000 * (e.worth + 4 * s.Lap + s.System));
    }
    s.PlanetOver = 1;
}

}  // namespace

void PlayPlanet(Flight w) {
    ShipState& sh = w.ship;
    LevelState& lv = w.level;
    Display& d = w.display;
    GameState& s = w.state;
    for (;;) {
        sh.ShipExtras = 0;
        sh.FlameShown = 0;
        sh.ShipIntact = 1;
        sh.EndCountdown = 50;
        sh.ShipInPlay = 1;
        while (sh.EndCountdown > 0) {
            lv.PannedThisFrame = 0;
            sh.TurnOnlyPass = 0;
            if (sh.ShipInPlay == 0) {
                sh.EndCountdown -= 1;
                PollKeys(w);
                // The saucers follow ShipY: while the ship is gone they hold their height.
                sh.ShipY = lv.SaucerAltitude;
                WaitRetrace(d, 1);
            } else {
                FlightFrame(w, FlightWorld::Planet);
            }
            StepShots(w);
            TargetsFire(w);
            StepDebris(w.display, w.speaker, w.random, w.debris);
            WaitRetrace(d, 1);
            // A pan has already waited for a retrace.
            if (!lv.PannedThisFrame) WaitRetrace(d, 1);
            StepSaucers(w);
            StepShots(w);
            if (w.modes.HudDirty) DrawHud(w.display, w.state, w.modes, w.ScrollX);
            WaitRetrace(d, 1);
        }
        if (sh.ShipIntact == 1) {
            CompletePlanet(w);
            return;
        }
        s.Ships -= 1;
        s.Fuel = kFuelFull;
        if (s.Ships < 0) {
            s.OutOfShips = 1;
            return;
        }
        PlaceNewShip(w);
    }
}

void TargetsFire(Flight w) {
    const LevelState& lv = w.level;
    // The guns hold fire with probability FireHold.
    if (!(w.state.FireHold < w.random.Next())) return;
    const int start = RoundHalfEven(w.random.Next() * lv.TargetCount);
    int t = start;
    do {
        const Target& tg = lv.Targets[t];
        if (tg.state == 1) {
            // Within about 420 columns of the view's centre, around the wrapping world.
            const int vc = ViewCentre(w.ScrollX);
            if (std::abs(tg.x - vc) < 420 || tg.x > vc + 859 || tg.x < vc - 859) {
                LaunchEnemyShot(w.display, w.speaker, w.random, w.shots, w.ship, EnemyShot::Bunker, tg.x, tg.y);
                return;
            }
        }
        t += 1;
        if (t > lv.TargetCount) t = 0;
    } while (t != start);
}

void StepSaucers(Flight w) {
    LevelState& lv = w.level;
    ShipState& sh = w.ship;
    Display& d = w.display;
    const ImageBuffer& image = w.pictures.PlanetSaucerImage;
    for (int i = 0; i <= 1; ++i) {
        Saucer& sc = lv.Saucers[i];
        if (sc.state == 1) {
            PutImage(d, kXor, sc.x, sc.y, image);
            sc.x += sc.dx;
            sc.y += sc.dy;
            sc.x = WrapWorldX(sc.x);
            // They rise to the ship's height at once but sink toward it only to their floor.
            const int floor = i == 0 ? lv.SaucerAltitude : lv.SaucerAltitude - 10;
            if (sc.y > sh.ShipY)
                sc.y -= 3;
            else if (sc.y < sh.ShipY && sc.y < floor)
                sc.y += 3;
            int bx = sh.ShipX - 4;
            if (sh.ShipX > kWorldLastColumn) bx -= kWorldWidth;
            if (std::abs(sc.x - bx + 8) < 10 && std::abs(sc.y - sh.ShipY + 3) < 6 && sh.ShipInPlay == 1) {
                if (sh.ShipExtras & kExtraShield) {
                    w.modes.HudDirty = 1;
                    AwardPoints(w.state, w.modes, w.speaker, 250);
                    StartDebris(w.display, w.random, w.debris, sc.x + 4, sc.y);
                } else {
                    RemoveShip(w.display, w.ship, w.headings);
                    StartDebris(w.display, w.random, w.debris, sh.ShipX, sh.ShipY);
                    sh.ShipInPlay = 0;
                    sh.ShipIntact = 0;
                }
                sc.state = -480;
                return;
            }
            PutImage(d, kXor, sc.x, sc.y, image);
        } else if (sc.state < 1) {
            sc.state += 1;
            if (sc.state >= 1) {
                // Back on the far side of the world from the ship.
                sc.state = 1;
                sc.x = FirstTurnX(sh.ShipX + kWorldWidth / 2);
                sc.y = i == 0 ? 40 : 30;
                PutImage(d, kXor, sc.x, sc.y, image);
            }
        }
    }
}

}  // namespace pelko
