// The program entry and the start-up sequence: checks on the text screen, graphics set-up,
// loading, title and instructions, then the game loop for the rest of the run.
#include "shell/program.h"

#include <memory>

#include "common/errors.h"
#include "game/game.h"
#include "game/game_loop.h"
#include "shell/keyboard.h"

namespace pelko {

namespace {

void SorryAndTerminate(Game& g, const char* reason) {
    g.platform.PrintLine("SORRY...");
    g.platform.PrintLine(reason);
    TerminationBlock(g);
}

}  // namespace

void RunStartUp(Game& g) {
    Display& d = g.display;
    // Step 1: the keyboard scanner's file, with the scanner recovery as the active handler.
    g.activeHandler = ErrorHandler::ScannerRecovery;
    CheckScannerFile(g);
    // Step 2: the package files' lengths, with the fatal error report active again.
    g.activeHandler = ErrorHandler::FatalErrorReport;
    CheckPackageFiles(g);
    // Step 3, 4: the adapter must be a colour EGA (the first failure ends the program).
    if (!IsColourDisplay(d)) SorryAndTerminate(g, "COLOR VIDEO REQUIRED...");
    if (!HasEga(d)) SorryAndTerminate(g, "EGA VIDEO OR BETTER REQUIRED...");
    // Step 5: the keyboard scanner must be resident.
    PollKeys(g);
    if (!(g.keys.KeyFlags & kScannerResident)) SorryAndTerminate(g, "'KBDSCAN.COM' MUST FIRST BE LOADED...");
    // Step 6: graphics set-up.
    SetVideoMode(d, 16);
    SetLogicalScreen(d, 1280, 350);
    SetDisplayStart(d, 640, 0);
    FillRows(d, 0, 349, 0);
    SetClipWindow(d, 0, 0, 2000, 350);
    // Step 7: the font from the data file, installed for the rest of the run.
    ReadFont(g);
    SetFont(d, g.fontBuffer.data(), 14);
    // Step 8: the logo spins in.
    PlayTitleZoomIn(g);
    // Step 9: the title texts; "PLEASE WAIT...INITIALIZING" stays up while the tables are built.
    DrawTitleTexts(g);
    // Step 10: random seed from the time of day.
    g.random.Seed(g.platform.TimeOfDaySeed());
    // Step 11: the planet table's built-in map positions.
    InitPlanetTable(g);
    // Step 12: the score file, with its own handler (a malformed file gives the defaults).
    g.activeHandler = ErrorHandler::ScoreFile;
    try {
        LoadScoreTable(g);
    } catch (const RunError& e) {
        g.activeHandler = ErrorHandler::FatalErrorReport;
        FatalErrorReport(g, e.code);
    }
    // Step 13: colours 8 and 1 show black for the rest of the run.
    g.activeHandler = ErrorHandler::FatalErrorReport;
    SetPaletteEntry(d, 8, 0);
    SetPaletteEntry(d, 1, 0);
    // Step 14: the heading tables.
    BuildHeadingTables(g.headings);
    // Step 15: draw and capture the pictures in the hidden half; the clip window is left at
    // the sprite box until the instructions prompt resets it.
    MakePictures(d, g.pictures);
    // Step 16: the planet definitions and the instruction lines.
    ReadPlanetsAndTexts(g);
    // Step 17: the instructions prompt takes the place of "PLEASE WAIT...INITIALIZING"; keys
    // typed before it was shown are not an answer.
    SetClipWindow(d, 0, 0, 2000, 350);
    DrawText(d, kReplace, "DO YOU WANT INSTRUCTIONS ?", 844, 330, 14, 0, 8);
    PollKeys(g);
    const int answer = AskYesNo(g);
    // Step 18: the guided tour when the answer was Y.
    if (answer == 1) RunGuidedTour(g);
    // Step 19: a clear plane, the window back at column 640, and the logo zooms away.
    FillRows(d, 0, 349, 0);
    SetDisplayStart(d, 640, 0);
    PlayTitleZoomOut(g);
    // Step 20: the start banner.
    ShowStartBanner(g);
    // Step 21: the start-up-only tables are not needed from here on. The logo tables are fixed
    // arrays inside the game object; the instruction texts are given back.
    g.InstructionLines = {};
}

void ProgramEntry(Game& g) {
    // Steps 1-2: tables exist with the game; program start values.
    g.DirectionCount = 80;
    SetProgramStartValues(g);
    g.SoundOn = 0;
    // Step 3: the video mode found at entry, restored by every exit through the text screen.
    g.SavedVideoMode = GetVideoMode(g.display);
    // Step 4: the fatal error report is the active handler.
    g.activeHandler = ErrorHandler::FatalErrorReport;
    // Step 5: tones play from the platform's background queue.
    // Step 6: the start-up sequence.
    RunStartUp(g);
    // Step 7: the guided instructions may have changed these.
    GameState& s = g.state;
    s.Score = 0;
    s.Ships = 3;
    s.System = 0;
    s.NextExtraShip = 1;
    s.Fuel = kFuelFull;
    // Step 8.
    SetDisplayStart(g.display, 640, 0);
    s.Lap = 0;
    // Step 9: the game runs until the program ends inside it.
    RunGame(g);
}

int RunEntry(Game& g) {
    try {
        try {
            ProgramEntry(g);
        } catch (const RunError& e) {
            // The active handler decides what the error becomes.
            if (g.activeHandler == ErrorHandler::ScannerRecovery) ScannerRecovery(g, e.code);
            FatalErrorReport(g, e.code);
        }
    } catch (const ProgramEnd& end) {
        return end.exitCode;
    }
    return 0;
}

int RunProgram(Platform& platform, const ProgramOptions& options) {
    auto g = std::make_unique<Game>(platform, options.folder);
    g->expectedLengths = options.expectedLengths;
    return RunEntry(*g);
}

}  // namespace pelko
