// One visit to a planet: the frame loop, the bunkers' gunfire, the two saucers, lost ships
// and the completion of the planet when the ship leaves it with every bunker destroyed.
#include "world/planet_play.h"

#include <cstdlib>

#include "common/numeric.h"
#include "world/planet_width.h"
#include "world/world.h"
#include "game/hud.h"

namespace pelko {

namespace {

// x of the view's centre column in the world.
int ViewCentre(const World& g) { return FirstTurnX(g.ScrollX + 320); }

// A new ship after a loss, where the old one was (ShipX and the view stay), nose down.
void PlaceNewShip(World& g) {
    ShipState& sh = g.ship;
    sh.ShipIntact = 1;
    PlaceShip(g, sh.ShipX, kStartY, RoundHalfEven(g.DirectionCount * 0.25));
    PullDown(sh);
    sh.ShipInPlay = 1;
    sh.EndCountdown = 50;
    DrawHud(g);
}

// The ship left the planet alive: with no bunker standing the planet is done, and the first
// planet done in a system fixes the worth and the difficulty of the rest.
void CompletePlanet(World& g) {
    GameState& s = g.state;
    const LevelState& lv = g.level;
    bool completed = true;
    for (int t = 1; t <= lv.TargetCount; ++t)
        if (lv.Targets[t].state != 0) completed = false;
    if (completed) {
        auto& system = g.planets[s.System + 1];  // rows 1..4
        PlanetEntry& e = system[s.Planet];
        e.open = 0;
        s.PlanetsLeft -= 1;
        StartCompletionBurst(g, e.mapX, e.mapY);
        if (s.WorthFixed == 0) {
            s.WorthFixed = 1;
            for (int k = 1; k <= 4; ++k) system[k].worth = e.baseWorth;
            SetPlanetConstants(g.state);
            s.FireHoldBase -= 0.025f * static_cast<float>(s.System);
            s.FireHold = s.FireHoldBase;
        }
        AwardPoints(g, 1000 * (e.worth + 4 * s.Lap + s.System));
    }
    s.PlanetOver = 1;
}

}  // namespace

void PlayPlanet(World& g) {
    ShipState& sh = g.ship;
    LevelState& lv = g.level;
    Display& d = g.display;
    GameState& s = g.state;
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
                PollKeys(g);
                // The saucers follow ShipY: while the ship is gone they hold their height.
                sh.ShipY = lv.SaucerAltitude;
                WaitRetrace(d, 1);
            } else {
                FlightFrame(g, FlightWorld::Planet);
            }
            StepShots(g);
            TargetsFire(g);
            StepDebris(g);
            WaitRetrace(d, 1);
            // A pan has already waited for a retrace.
            if (!lv.PannedThisFrame) WaitRetrace(d, 1);
            StepSaucers(g);
            StepShots(g);
            if (g.modes.HudDirty) DrawHud(g);
            WaitRetrace(d, 1);
        }
        if (sh.ShipIntact == 1) {
            CompletePlanet(g);
            return;
        }
        s.Ships -= 1;
        s.Fuel = kFuelFull;
        if (s.Ships < 0) {
            s.OutOfShips = 1;
            return;
        }
        PlaceNewShip(g);
    }
}

void TargetsFire(World& g) {
    const LevelState& lv = g.level;
    // The guns hold fire with probability FireHold.
    if (!(g.state.FireHold < g.Rnd())) return;
    const int start = RoundHalfEven(g.Rnd() * lv.TargetCount);
    int t = start;
    do {
        const Target& tg = lv.Targets[t];
        if (tg.state == 1) {
            // Within about 420 columns of the view's centre, around the wrapping world.
            const int vc = ViewCentre(g);
            if (std::abs(tg.x - vc) < 420 || tg.x > vc + 859 || tg.x < vc - 859) {
                LaunchEnemyShot(g, EnemyShot::Bunker, tg.x, tg.y);
                return;
            }
        }
        t += 1;
        if (t > lv.TargetCount) t = 0;
    } while (t != start);
}

void StepSaucers(World& g) {
    LevelState& lv = g.level;
    ShipState& sh = g.ship;
    Display& d = g.display;
    const ImageBuffer& image = g.pictures.PlanetSaucerImage;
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
                    g.modes.HudDirty = 1;
                    AwardPoints(g, 250);
                    StartDebris(g, sc.x + 4, sc.y);
                } else {
                    RemoveShip(g);
                    StartDebris(g, sh.ShipX, sh.ShipY);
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
