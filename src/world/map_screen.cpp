// The system map screen: its frame, the open planets with their values, the sun and the
// flying hunters.
#include "world/map_screen.h"

#include <string>

#include "game/hud.h"
#include "world/colours.h"
#include "world/flight.h"

namespace pelko {

void DrawSystemMap(Flight w) {
    FillRows(w.display, 0, 15, 0);
    w.ScrollX = 0;
    SetDisplayStart(w.display, 0, 0);
    RedrawSystemMap(w);
}

void RedrawSystemMap(Flight w) {
    Display& d = w.display;
    const GameState& s = w.state;
    QueueTone(w.speaker, 50, 0);  // a zero-length tone stops whatever the speaker plays
    BlankScreen(d, 1);
    DrawHud(w.display, w.state, w.modes, w.ScrollX);
    FillRows(d, 17, 350, 0);
    // The frame is rock: shown black, but solid to the ship.
    DrawLine(d, kReplace, kRockColour, 0, 16, d.width, 16);
    DrawLine(d, kReplace, kRockColour, 639, 16, 639, 349);
    DrawLine(d, kReplace, kRockColour, 639, 349, 0, 349);
    DrawLine(d, kReplace, kRockColour, 0, 349, 0, 16);
    const int sys = s.System + 1;  // PlanetTable rows are 1..4
    for (int e = 1; e <= 4; ++e) {
        const PlanetEntry& p = w.planets[sys][e];
        if (p.open != 1) continue;
        const int n = s.System * 4 + e;
        PutImage(d, kReplace, p.mapX - 48, p.mapY - 32, w.pictures.PlanetImage[n]);
        const int value = (p.worth + s.Lap + s.System) * 1000;
        DrawText(d, kReplace, std::to_string(value) + " pts", p.mapX - 30, p.mapY - 42, 7, 0, 8);
    }
    const PlanetEntry& sun = Sun(w.planets, s.System);
    PutImage(d, kReplace, sun.mapX - 48, sun.mapY - 32, w.pictures.SunImage);
    for (const Hunter& h : w.map.Hunters)
        if (h.state == 1) PutImage(d, kXor, h.x - 11, h.y - 2, w.pictures.HunterImage);
    BlankScreen(d, 0);
}

}  // namespace pelko
