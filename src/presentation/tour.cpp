// The guided tour offered at start-up: it explains the game on its real screens, the system
// map with a practice flight in place and a short flight without fuel, then a planet with
// the panning of the view, showing the fifteen instruction lines one after another.
#include "presentation/tour.h"

#include <algorithm>
#include <string>

#include "game/hud.h"
#include "world/flight.h"
#include "world/map_flight.h"
#include "world/map_screen.h"
#include "world/planet_width.h"

namespace pelko {

namespace {

// A pointer from the text to what it explains; drawing it again removes it.
void DrawPointer(Display& d, int x, int y) { DrawLine(d, kXor, 15, 190, 200, x, y); }

void ShowLine(Display& d, int scrollX, const InstructionTexts& lines, TourState& t, int n) {
    t.message = lines[n];
    ShowInstructionText(d, scrollX, t);
}

// " |" draws nothing, so it only erases the text shown last.
void EraseText(Display& d, int scrollX, TourState& t) {
    t.message = " |";
    ShowInstructionText(d, scrollX, t);
}

// The ship back at the top of the screen, nose down, as the tour shows it.
void PlaceTourShip(Display& d, ShipState& ship, const HeadingTables& headings) {
    ship.ShipX = kStartX;
    ship.ShipY = kStartY;
    ship.ShipHeading = ship.PendingHeading = kStartHeading;
    ComputeShipCorners(ship, headings);
    DrawShip(d, ship);
}

// Drawing takes no time in our machine, so the continue key that answered the previous text
// is still held when the next wait begins. The waits that end on the continue key all begin
// with the pause that WaitForContinue makes, so that a press answers one text only while
// holding the key still runs on at that pace.
void LetContinueKeyGo(Display& d, KeyState& keys) {
    keys.KeyFlags = 0;
    WaitRetrace(d, 30);
}

// Moves the view to ScrollX: the top strip is cleared and the head-up display follows.
void ShowPannedView(Display& d, int scrollX, GameState& s, Modes& modes) {
    FillRows(d, 0, 15, 0);
    SetDisplayStart(d, scrollX, 0);
    DrawHud(d, s, modes, scrollX);
}

}  // namespace

void ShowInstructionText(Display& d, int scrollX, TourState& t) {
    if (t.TextWidest > 0) {
        const std::string blanks(t.TextWidest, ' ');
        for (int k = 1; k <= 8; ++k)
            DrawText(d, kReplace, blanks, scrollX - 4 * t.TextWidest + 320, t.TextTop + 13 * (k - 1), 15, 0, 8);
    }
    t.TextWidest = 0;
    int k = 0;
    while (t.message.size() > 2) {
        std::string line;
        const size_t bar = t.message.find('|');
        if (bar != std::string::npos) {
            line = t.message.substr(0, bar);
            t.message.erase(0, bar + 1);
        } else {
            line = t.message;
            t.message.clear();
        }
        const int length = static_cast<int>(line.size());
        DrawText(d, kReplace, line, scrollX - 4 * length + 320, t.TextTop + 13 * k, 15, 0, 8);
        k += 1;
        t.TextWidest = std::max(t.TextWidest, length);
    }
    // A remainder of one or two characters after the last "|" is not shown.
    t.message.clear();
}

void WaitForContinue(Display& d, KeyState& keys, int& SoundOn) {
    LetContinueKeyGo(d, keys);
    while (!(keys.KeyFlags & kKeyContinue)) PollKeys(d.platform, keys, SoundOn);
}

void PracticeFlightStep(Flight w) {
    ShipState& ship = w.ship;
    WaitRetrace(w.display, 4);
    PollKeys(w);
    RemoveShip(w.display, w.ship, w.headings);
    TurnKeys(w.ship, w.keys);
    // Thrust burns fuel and shows the flame, but the ship stays where it is.
    BurnThrust(w.speaker, w.ship, w.state, w.modes, w.keys);
    ship.ShipHeading = ship.PendingHeading;
    ComputeShipCorners(w.ship, w.headings);
    DrawShip(w.display, w.ship);
    // The shield only: the tractor beam is not part of the tour.
    if (w.keys.KeyShield && w.state.Fuel > 0) {
        RaiseShield(w.display, w.ship, w.state, w.modes);
        PlayShieldTones(w.speaker);
    }
    if (ship.FlameShown == 1) DrawFlame(w.display, w.ship, w.headings);
    FireOnPress(w);
    StepShots(w);
    StepDebris(w.display, w.speaker, w.random, w.debris);
    if (w.modes.HudDirty == 1) DrawHud(w.display, w.state, w.modes, w.ScrollX);
}

void PanTourView(Display& d, int& ScrollX, GameState& s, Modes& modes, int columns) {
    ScrollX += columns;
    ScrollX = WrapWorldX(ScrollX);
    ShowPannedView(d, ScrollX, s, modes);
}

void ReturnPanStep(Display& d, int& ScrollX, GameState& s, Modes& modes) {
    // Back to column 0 by the shorter way: past the middle of the plane the view runs on
    // to the right and wraps, otherwise it runs back to the left.
    if (ScrollX > 640)
        ScrollX = ScrollX > 1270 ? 0 : ScrollX + 8;
    else
        ScrollX = ScrollX < 9 ? 0 : ScrollX - 8;
    ShowPannedView(d, ScrollX, s, modes);
    WaitRetrace(d, 2);
}

void RunGuidedTour(Flight w, const PlanetDefinitions& definitions, const InstructionTexts& lines, TourState& t) {
    Display& d = w.display;
    ShipState& ship = w.ship;
    GameState& s = w.state;
    for (;;) {
        // The map flight further on pulls towards the current system's sun.
        w.modes.TutorialMode = 1;
        PullTowardsSun(ship, Sun(w.planets, s.System));
        // The system map with the ship at the top, nose down.
        SetDisplayStart(d, 0, 0);
        w.ScrollX = 0;
        DrawSystemMap(w);
        PlaceTourShip(d, w.ship, w.headings);
        t.TextTop = 210;
        // The ship and its controls, tried out in place.
        DrawPointer(d, 310, 40);
        ShowLine(d, w.ScrollX, lines, t, 1);
        LetContinueKeyGo(w.display, w.keys);
        do {
            PracticeFlightStep(w);
        } while (!(w.keys.KeyFlags & kKeyContinue));
        // The fuel reading, emptied for the flight that follows.
        ClearShots(w.display, w.shots, w.debris);
        s.Fuel = 0;
        DrawHud(w.display, w.state, w.modes, w.ScrollX);
        DrawPointer(d, 310, 40);
        DrawPointer(d, 47, 20);
        ShowLine(d, w.ScrollX, lines, t, 2);
        WaitForContinue(d, w.keys, w.speaker.SoundOn);
        // A flight on the map without fuel, until the ship's run ends.
        FlyMap(w);
        ClearShots(w.display, w.shots, w.debris);
        PlaceTourShip(d, w.ship, w.headings);
        // The score and the reserve ships.
        DrawPointer(d, 47, 20);
        DrawPointer(d, 140, 20);
        ShowLine(d, w.ScrollX, lines, t, 3);
        WaitForContinue(d, w.keys, w.speaker.SoundOn);
        DrawPointer(d, 140, 20);
        DrawPointer(d, 210, 20);
        ShowLine(d, w.ScrollX, lines, t, 4);
        WaitForContinue(d, w.keys, w.speaker.SoundOn);
        // The map, its hunters and planets.
        DrawPointer(d, 210, 20);
        for (int n = 5; n <= 9; ++n) {
            ShowLine(d, w.ScrollX, lines, t, n);
            WaitForContinue(d, w.keys, w.speaker.SoundOn);
        }
        EraseText(d, w.ScrollX, t);
        // The current system's first planet; BuildPlanet shows the screen again and
        // blanks the banner when it is done.
        s.Planet = 1;
        BlankScreen(d, 1);
        FillRows(d, 17, 350, 0);
        DrawText(d, kReplace, "PLEASE WAIT", 275, 20, 14, 0, 8);
        BuildPlanet(d, w.speaker, w.random, w.level, w.state, definitions, w.pictures);
        // The ship at its start on the planet, and the text on panning.
        PlaceTourShip(d, w.ship, w.headings);
        t.TextTop = 40;
        ShowLine(d, w.ScrollX, lines, t, 10);
        // The player pans over the planet with the turn keys until continue.
        LetContinueKeyGo(w.display, w.keys);
        while (!(w.keys.KeyFlags & kKeyContinue)) {
            PollKeys(w);
            if (w.keys.KeyFlags & kKeyLeft) PanTourView(d, w.ScrollX, w.state, w.modes, -8);
            if (w.keys.KeyFlags & kKeyRight) PanTourView(d, w.ScrollX, w.state, w.modes, 8);
            WaitRetrace(d, 4);
        }
        // The view goes back to column 0.
        while (w.ScrollX != 0) ReturnPanStep(d, w.ScrollX, w.state, w.modes);
        // Bunkers, tanks, saucers, leaving a planet; then the choice.
        for (int n = 11; n <= 14; ++n) {
            ShowLine(d, w.ScrollX, lines, t, n);
            WaitForContinue(d, w.keys, w.speaker.SoundOn);
        }
        ShowLine(d, w.ScrollX, lines, t, 15);
        // The shield key goes on to the game, continue repeats the tour.
        LetContinueKeyGo(w.display, w.keys);
        bool again = false;
        while (!(w.keys.KeyFlags & kKeyShield)) {
            PollKeys(w);
            if (w.keys.KeyFlags & kKeyContinue) {
                EraseText(d, w.ScrollX, t);
                again = true;
                break;
            }
        }
        if (!again) break;
    }
    // A short pause before the game begins.
    WaitRetrace(d, 60);
    w.modes.TutorialMode = 0;
}

}  // namespace pelko
