// The shot table: launching the player's and the enemies' shots, stepping each one along its
// path pixel by pixel, and deciding what a hit struck by the colour met and then by distance.
#include "world/shots.h"

#include <cmath>
#include <cstdlib>

#include "common/numeric.h"
#include "world/bunkers.h"
#include "world/colours.h"
#include "world/flight.h"
#include "world/planet_width.h"

namespace pelko {

namespace {

constexpr int kPlayerColour = 11;
constexpr int kEnemyColour = 12;
constexpr int kShieldDrawn = 2;  // ShipExtras from this value on: the shield is up

int SlotColour(int slot) { return slot < kFirstEnemySlot ? kPlayerColour : kEnemyColour; }

// The tour's shots follow the map's rules.
bool MapRules(const Modes& modes) { return modes.OnMap == 1 || modes.TutorialMode == 1; }

void EnemyHit(Flight w, int hc) {
    ShipState& s = w.ship;
    // A ship already destroyed is not drawn: removing it again would draw it.
    if (hc != kShipColour || s.ShipExtras >= kShieldDrawn || s.ShipIntact != 1) return;
    RemoveShip(w.display, w.ship, w.headings);
    StartDebris(w.display, w.random, w.debris, s.ShipX, s.ShipY);
    s.ShipInPlay = 0;
    s.ShipIntact = 0;
    if (MapRules(w.modes)) {
        // On the sun, so that the hunters head home.
        const PlanetEntry& sun = Sun(w.planets, w.state.System);
        s.ShipX = sun.mapX;
        s.ShipY = sun.mapY;
    } else {
        s.ShipY = kStartY;
    }
}

// A bunker struck near its muzzle point falls.
void HitTarget(Flight w, int hx, int hy) {
    LevelState& lv = w.level;
    for (int t = 1; t <= lv.TargetCount; ++t) {
        Target& target = lv.Targets[t];
        if (target.state != 1 || std::abs(target.x - hx) >= 14 || std::abs(target.y - hy) >= 11) continue;
        FellBunker(w.display, w.speaker, w.state, w.modes, w.pictures, target);
        StartDebris(w.display, w.random, w.debris, target.x, target.y);
        w.modes.HudDirty = 1;
        return;
    }
}

void HitSaucers(Flight w, int hx, int hy) {
    for (Saucer& saucer : w.level.Saucers) {
        if (std::abs(saucer.x - hx) >= 17 || std::abs(saucer.y - hy) >= 12) continue;
        w.modes.HudDirty = 1;
        AwardPoints(w.state, w.modes, w.speaker, 250);
        saucer.state = -480;  // back 481 frames later
        PutImage(w.display, kXor, saucer.x, saucer.y, w.pictures.PlanetSaucerImage);
        StartDebris(w.display, w.random, w.debris, hx, hy);
    }
}

// Only the first hunter in flight is tested.
void HitHunter(Flight w, int hx, int hy) {
    MapState& m = w.map;
    Hunter* h = m.Hunters[0].state == 1 ? &m.Hunters[0] : m.Hunters[1].state == 1 ? &m.Hunters[1] : nullptr;
    if (!h || std::abs(hx - h->x) > 19 || std::abs(hy - h->y) > 9) return;
    PutImage(w.display, kXor, h->x - 11, h->y - 2, w.pictures.HunterImage);
    h->state = RoundHalfEven(-75 - 75 * w.random.Next());
    StartDebris(w.display, w.random, w.debris, h->x, h->y);
    AwardPoints(w.state, w.modes, w.speaker, 350);
    if (w.modes.InDuel) w.ship.ShipInPlay = 0;  // the duel is won
}

void PlayerHit(Flight w, int hx, int hy, int hc) {
    if (!MapRules(w.modes) && (hc == kBunkerColour || hc == kBunkerInsideColour)) {
        HitTarget(w, hx, hy);
    } else if (hc == kSaucerColour || hc == kSaucerFeetColour) {
        HitSaucers(w, hx, hy);
    } else if (MapRules(w.modes)) {
        HitHunter(w, hx, hy);
    }
}

void Hit(Flight w, int slot, int hx, int hy, int hc) {
    w.shots[slot].state = 0;
    if (slot >= kFirstEnemySlot)
        EnemyHit(w, hc);
    else
        PlayerHit(w, hx, hy, hc);
}

void StepShot(Flight w, int slot) {
    Shot& s = w.shots[slot];
    Display& d = w.display;
    const int colour = SlotColour(slot);
    const int under = ReadPixel(d, s.x, s.y);
    PlotPixel(d, kXor, colour, s.x, s.y);
    // Something drawn over the shot since its last step ends it.
    if (under != colour) {
        s.state = 0;
        return;
    }
    s.life -= 1;
    if (s.life < 1) {
        s.state = 0;
        return;
    }
    const int endX = s.x + s.dx;
    auto probe = [&](int px, int py) {
        if (endX > kWorldLastColumn && px > kWorldLastColumn) px -= kWorldWidth;
        if (endX < 0 && px < 0) px += kWorldWidth;
        const int c = ReadPixel(d, px, py);
        if (c == 0 || c == colour) return false;
        Hit(w, slot, px, py, c);
        return true;
    };
    float m;
    if (s.steep == 0) {
        m = static_cast<float>(s.y);
        const int step = s.dx < 0 ? -1 : 1;
        for (int x = s.x;; x += step) {
            m += s.minorStep;
            if (probe(x, RoundHalfEven(m))) return;
            if (x == endX) break;
        }
    } else {
        m = static_cast<float>(s.x);
        const int endY = s.y + s.dy;
        const int step = s.dy < 0 ? -1 : 1;
        for (int y = s.y;; y += step) {
            m += s.minorStep;
            if (probe(RoundHalfEven(m), y)) return;
            if (y == endY) break;
        }
    }
    s.x = WrapWorldX(endX);
    s.y += s.dy;
    const int c = ReadPixel(d, s.x, s.y);
    if (c == 0)
        PlotPixel(d, kXor, colour, s.x, s.y);
    else
        Hit(w, slot, s.x, s.y, c);  // another shot of the same colour included
}

}  // namespace

void FirePlayerShot(Display& d, Speaker& speaker, ShotTable& shots, const ShipState& ship,
                    const HeadingTables& headings, const Modes& modes) {
    int slot = 0;
    while (slot < kFirstEnemySlot && shots[slot].state != 0) ++slot;
    if (slot == kFirstEnemySlot) return;
    const Point& t = headings.ThrustTable[ship.ShipHeading];
    Shot& s = shots[slot];
    // Just ahead of the nose, with half the ship's own last step added.
    s.x = t.x / 27 + ship.Nose.x;
    s.y = t.y / 27 + ship.Nose.y;
    s.dx = t.x / 25 + ship.StepX / 2;
    s.dy = t.y / 25 + ship.StepY / 2;
    const bool openMap = modes.OnMap == 1 && modes.InDuel == 0;
    s.life = (modes.TutorialMode == 1 || openMap) ? 15 : 50;
    if (s.dx == 0 && s.dy == 0) return;
    s.state = 1;
    PlayTones(speaker, {800, 740, 680, 620, 560, 500, 440, 380, 320}, 0.25);
    PrepareShot(d, shots, slot);
}

void LaunchEnemyShot(Display& d, Speaker& speaker, Random& random, ShotTable& shots, const ShipState& ship,
                     EnemyShot variant, int sx, int sy) {
    int slot = kFirstEnemySlot;
    while (slot < kShotSlots && shots[slot].state != 0) ++slot;
    if (slot == kShotSlots) return;
    int ax = ship.ShipX, ay = ship.ShipY;
    if (variant == EnemyShot::Bunker) {
        ax = RoundHalfEven(ship.ShipX - 20 + 40 * random.Next());
        ay = RoundHalfEven(ship.ShipY - 10 + 20 * random.Next());
        // Towards a ship beyond the world's seam the muzzle is taken one turn further on.
        if (std::abs(sx - ax) > kWorldWidth / 2) sx += kWorldWidth;
    }
    const int dist = RoundHalfEven(Distance(sx, sy, ax, ay));
    // A bunker's random aim point can fall on its own muzzle: there is no direction to fire in.
    if (dist == 0) return;
    Shot& s = shots[slot];
    s.state = 1;
    if (variant == EnemyShot::DuelHunter) {
        s.dx = ((ax - sx) * 5) / dist;
        s.dy = ((ay - sy) * 5) / dist;
        s.x = RoundHalfEven(sx + 5.6 * s.dx);
        s.y = RoundHalfEven(sy + 5.6 * s.dy);
        s.life = 95;
    } else {
        s.dx = RoundHalfEven((ax - sx) * 3.5) / dist;
        s.dy = RoundHalfEven((ay - sy) * 3.5) / dist;
        if (variant == EnemyShot::Bunker) {
            s.x = sx;
            s.y = sy;
            s.life = 80;
        } else {
            s.x = sx + 8 * s.dx;
            s.y = sy + 8 * s.dy;
            s.life = 17;
        }
    }
    if (variant == EnemyShot::Bunker)
        PlayTones(speaker, {600, 530, 460, 390, 320, 250, 180, 110, 40}, 0.2);
    else
        PlayTones(speaker, {700, 660, 620, 580, 540, 500, 460, 420, 380}, 0.2);
    PrepareShot(d, shots, slot);
}

void PrepareShot(Display& d, ShotTable& shots, int slot) {
    Shot& s = shots[slot];
    if (std::abs(s.dy) < std::abs(s.dx)) {
        s.steep = 0;
        s.minorStep = static_cast<float>(s.dy) / static_cast<float>(std::abs(s.dx));
    } else {
        s.steep = 1;
        s.minorStep = s.dy == 0 ? 0.0f : static_cast<float>(s.dx) / static_cast<float>(std::abs(s.dy));
    }
    PlotPixel(d, kXor, SlotColour(slot), s.x, s.y);
}

void StepShots(Flight w) {
    for (int slot = 0; slot < kShotSlots; ++slot)
        if (w.shots[slot].state > 0) StepShot(w, slot);
}

void ClearShots(Display& d, ShotTable& shots, DebrisBurst& debris) {
    for (Shot& s : shots) {
        if (s.state > 0) PlotPixel(d, kReplace, 0, s.x, s.y);
        s.state = 0;
    }
    // The burst stops where it is; its dots stay on the screen.
    debris.active = 0;
    for (int i = 1; i <= 7; ++i) debris.particles[i].x = 0;
}

}  // namespace pelko
