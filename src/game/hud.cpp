// The head-up strip (fuel, score and the reserve ships, drawn relative to the pan so that it
// stays in the visible window) and the system map screen with its planets, labels, sun and
// flying hunters.
#include "game/hud.h"

#include <cstdio>
#include <string>

#include "game/game.h"

namespace pelko {

void DrawHud(Game& g) {
    Display& d = g.display;
    GameState& s = g.state;
    if (s.Fuel < 0) s.Fuel = 0;
    char text[40];
    std::snprintf(text, sizeof text, "FUEL %04d  SCORE %06ld", s.Fuel, static_cast<long>(s.Score));
    // Not reduced modulo 1280: past the plane's right edge the text lands on the next row's
    // first columns, which is exactly what the panned window shows there.
    DrawText(d, kReplace, text, g.ScrollX + 10, 1, 10, 0, 8);
    // Eleven icon places; places beyond the reserve are drawn black to erase old icons.
    for (int i = 0; i <= 10; ++i) {
        const int x0 = g.ScrollX + 13 * i;
        const int colour = i < s.Ships ? 9 : 0;
        DrawLine(d, kReplace, colour, x0 + 210, 4, x0 + 206, 11);
        DrawLine(d, kReplace, colour, x0 + 206, 11, x0 + 214, 11);
        DrawLine(d, kReplace, colour, x0 + 214, 11, x0 + 210, 4);
    }
    g.ship.HudDirty = 0;
}

void DrawSystemMap(Game& g) {
    FillRows(g.display, 0, 15, 0);
    g.ScrollX = 0;
    SetDisplayStart(g.display, 0, 0);
    RedrawSystemMap(g);
}

void RedrawSystemMap(Game& g) {
    Display& d = g.display;
    const GameState& s = g.state;
    QueueTone(g, 50, 0);  // a zero-length tone stops whatever the speaker plays
    BlankScreen(d, 1);
    DrawHud(g);
    FillRows(d, 17, 350, 0);
    // The frame is colour 8: shown black, but the ship's pixel tests read it as rock.
    DrawLine(d, kReplace, 8, 0, 16, 1280, 16);
    DrawLine(d, kReplace, 8, 639, 16, 639, 349);
    DrawLine(d, kReplace, 8, 639, 349, 0, 349);
    DrawLine(d, kReplace, 8, 0, 349, 0, 16);
    const int sys = s.System + 1;  // PlanetTable rows are 1..4
    for (int e = 1; e <= 4; ++e) {
        const PlanetEntry& p = g.planets[sys][e];
        if (p.open != 1) continue;
        const int n = s.System * 4 + e;
        PutImage(d, kReplace, p.mapX - 48, p.mapY - 32, g.pictures.PlanetImage[n]);
        const int value = (p.worth + s.Lap + s.System) * 1000;
        DrawText(d, kReplace, std::to_string(value) + " pts", p.mapX - 30, p.mapY - 42, 7, 0, 8);
    }
    const PlanetEntry& sun = g.planets[sys][5];
    PutImage(d, kReplace, sun.mapX - 48, sun.mapY - 32, g.pictures.SunImage);
    for (const Hunter& h : g.map.Hunters)
        if (h.state == 1) PutImage(d, kXor, h.x - 11, h.y - 2, g.pictures.SaucerImage);
    BlankScreen(d, 0);
}

}  // namespace pelko
