// The guided tour offered at start-up: it explains the game on its real screens, the system
// map with a practice flight in place and a short flight without fuel, then a planet with
// the panning of the view, showing the fifteen instruction lines one after another.
#include "presentation/tour.h"

#include <algorithm>
#include <string>

#include "game/hud.h"
#include "world/map_screen.h"
#include "world/planet_width.h"
#include "world/world.h"

namespace pelko {

namespace {

// A pointer from the text to what it explains; drawing it again removes it.
void DrawPointer(World& g, int x, int y) { DrawLine(g.display, kXor, 15, 190, 200, x, y); }

void ShowLine(Shell& g, TourState& t, int n) {
    t.message = g.InstructionLines[n];
    ShowInstructionText(g, t);
}

// " |" draws nothing, so it only erases the text shown last.
void EraseText(Shell& g, TourState& t) {
    t.message = " |";
    ShowInstructionText(g, t);
}

// The ship back at the top of the screen, nose down, as the tour shows it.
void PlaceTourShip(World& g) {
    ShipState& ship = g.ship;
    ship.ShipX = kStartX;
    ship.ShipY = kStartY;
    ship.ShipHeading = ship.PendingHeading = kStartHeading;
    ComputeShipCorners(g);
    DrawShip(g);
}

// Drawing takes no time in our machine, so the continue key that answered the previous text
// is still held when the next wait begins. The waits that end on the continue key all begin
// with the pause that WaitForContinue makes, so that a press answers one text only while
// holding the key still runs on at that pace.
void LetContinueKeyGo(World& g) {
    g.keys.KeyFlags = 0;
    WaitRetrace(g.display, 30);
}

// Moves the view to ScrollX: the top strip is cleared and the head-up display follows.
void ShowPannedView(World& g) {
    FillRows(g.display, 0, 15, 0);
    SetDisplayStart(g.display, g.ScrollX, 0);
    DrawHud(g);
}

}  // namespace

void ShowInstructionText(Shell& g, TourState& t) {
    Display& d = g.display;
    if (t.TextWidest > 0) {
        const std::string blanks(t.TextWidest, ' ');
        for (int k = 1; k <= 8; ++k)
            DrawText(d, kReplace, blanks, g.ScrollX - 4 * t.TextWidest + 320, t.TextTop + 13 * (k - 1), 15, 0, 8);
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
        DrawText(d, kReplace, line, g.ScrollX - 4 * length + 320, t.TextTop + 13 * k, 15, 0, 8);
        k += 1;
        t.TextWidest = std::max(t.TextWidest, length);
    }
    // A remainder of one or two characters after the last "|" is not shown.
    t.message.clear();
}

void WaitForContinue(World& g) {
    LetContinueKeyGo(g);
    while (!(g.keys.KeyFlags & kKeyContinue)) PollKeys(g);
}

void PracticeFlightStep(World& g) {
    ShipState& ship = g.ship;
    WaitRetrace(g.display, 4);
    PollKeys(g);
    RemoveShip(g);
    TurnKeys(g);
    // Thrust burns fuel and shows the flame, but the ship stays where it is.
    BurnThrust(g);
    ship.ShipHeading = ship.PendingHeading;
    ComputeShipCorners(g);
    DrawShip(g);
    // The shield only: the tractor beam is not part of the tour.
    if (g.keys.KeyShield && g.state.Fuel > 0) {
        RaiseShield(g);
        PlayShieldTones(g);
    }
    if (ship.FlameShown == 1) DrawFlame(g);
    FireOnPress(g);
    StepShots(g);
    StepDebris(g);
    if (g.modes.HudDirty == 1) DrawHud(g);
}

void PanTourView(World& g, int columns) {
    g.ScrollX += columns;
    g.ScrollX = WrapWorldX(g.ScrollX);
    ShowPannedView(g);
}

void ReturnPanStep(World& g) {
    // Back to column 0 by the shorter way: past the middle of the plane the view runs on
    // to the right and wraps, otherwise it runs back to the left.
    if (g.ScrollX > 640)
        g.ScrollX = g.ScrollX > 1270 ? 0 : g.ScrollX + 8;
    else
        g.ScrollX = g.ScrollX < 9 ? 0 : g.ScrollX - 8;
    ShowPannedView(g);
    WaitRetrace(g.display, 2);
}

void RunGuidedTour(World& g, TourState& t) {
    Display& d = g.display;
    ShipState& ship = g.ship;
    GameState& s = g.state;
    for (;;) {
        // The map flight further on pulls towards the current system's sun.
        g.modes.TutorialMode = 1;
        PullTowardsSun(ship, Sun(g.planets, s.System));
        // The system map with the ship at the top, nose down.
        SetDisplayStart(d, 0, 0);
        g.ScrollX = 0;
        DrawSystemMap(g);
        PlaceTourShip(g);
        t.TextTop = 210;
        // The ship and its controls, tried out in place.
        DrawPointer(g, 310, 40);
        ShowLine(g, t, 1);
        LetContinueKeyGo(g);
        do {
            PracticeFlightStep(g);
        } while (!(g.keys.KeyFlags & kKeyContinue));
        // The fuel reading, emptied for the flight that follows.
        ClearShots(g);
        s.Fuel = 0;
        DrawHud(g);
        DrawPointer(g, 310, 40);
        DrawPointer(g, 47, 20);
        ShowLine(g, t, 2);
        WaitForContinue(g);
        // A flight on the map without fuel, until the ship's run ends.
        FlyMap(g);
        ClearShots(g);
        PlaceTourShip(g);
        // The score and the reserve ships.
        DrawPointer(g, 47, 20);
        DrawPointer(g, 140, 20);
        ShowLine(g, t, 3);
        WaitForContinue(g);
        DrawPointer(g, 140, 20);
        DrawPointer(g, 210, 20);
        ShowLine(g, t, 4);
        WaitForContinue(g);
        // The map, its hunters and planets.
        DrawPointer(g, 210, 20);
        for (int n = 5; n <= 9; ++n) {
            ShowLine(g, t, n);
            WaitForContinue(g);
        }
        EraseText(g, t);
        // The current system's first planet; BuildPlanet shows the screen again and
        // blanks the banner when it is done.
        s.Planet = 1;
        BlankScreen(d, 1);
        FillRows(d, 17, 350, 0);
        DrawText(d, kReplace, "PLEASE WAIT", 275, 20, 14, 0, 8);
        BuildPlanet(g);
        // The ship at its start on the planet, and the text on panning.
        PlaceTourShip(g);
        t.TextTop = 40;
        ShowLine(g, t, 10);
        // The player pans over the planet with the turn keys until continue.
        LetContinueKeyGo(g);
        while (!(g.keys.KeyFlags & kKeyContinue)) {
            PollKeys(g);
            if (g.keys.KeyFlags & kKeyLeft) PanTourView(g, -8);
            if (g.keys.KeyFlags & kKeyRight) PanTourView(g, 8);
            WaitRetrace(d, 4);
        }
        // The view goes back to column 0.
        while (g.ScrollX != 0) ReturnPanStep(g);
        // Bunkers, tanks, saucers, leaving a planet; then the choice.
        for (int n = 11; n <= 14; ++n) {
            ShowLine(g, t, n);
            WaitForContinue(g);
        }
        ShowLine(g, t, 15);
        // The shield key goes on to the game, continue repeats the tour.
        LetContinueKeyGo(g);
        bool again = false;
        while (!(g.keys.KeyFlags & kKeyShield)) {
            PollKeys(g);
            if (g.keys.KeyFlags & kKeyContinue) {
                EraseText(g, t);
                again = true;
                break;
            }
        }
        if (!again) break;
    }
    // A short pause before the game begins.
    WaitRetrace(d, 60);
    g.modes.TutorialMode = 0;
}

}  // namespace pelko
