// The program entry and the start-up sequence: checks on the text screen, graphics set-up,
// loading, title and instructions, then the game loop for the rest of the run.
#include "program/program.h"

#include <memory>

#include "common/errors.h"
#include "program/game.h"
#include "program/game_loop.h"

namespace pelko {

namespace {

void SorryAndTerminate(Platform& machine, const char* reason) {
    machine.PrintLine("SORRY...");
    machine.PrintLine(reason);
    TerminationBlock(machine);
}

// The score file, with its own handler active: a missing or malformed file gives the
// default table, and start-up goes on either way.
void LoadScoresWithTheirHandler(Display& d, ShellState& shell, ScoreTable& scores) {
    shell.activeHandler = ErrorHandler::ScoreFile;
    try {
        LoadScoreTable(shell.folder, scores);
    } catch (const RunError& e) {
        HandleRunError(d, shell, scores, e.code);
    }
    shell.activeHandler = ErrorHandler::FatalErrorReport;
}

}  // namespace

void RunStartUp(Game& g) {
    Display& d = g.display;
    // The package comes first, on the text screen: the scanner's file with the scanner
    // recovery as the active handler, then the other files' lengths.
    g.shell.activeHandler = ErrorHandler::ScannerRecovery;
    CheckScannerFile(g.shell);
    g.shell.activeHandler = ErrorHandler::FatalErrorReport;
    CheckPackageFiles(g.platform, g.shell);
    // The adapter must be a colour EGA and the keyboard scanner resident; the first failed
    // check ends the program.
    if (!IsColourDisplay(d)) SorryAndTerminate(g.platform, "COLOR VIDEO REQUIRED...");
    if (!HasEga(d)) SorryAndTerminate(g.platform, "EGA VIDEO OR BETTER REQUIRED...");
    PollKeys(g.platform, g.keys, g.speaker.SoundOn);
    if (!(g.keys.KeyFlags & kScannerResident)) SorryAndTerminate(g.platform, "'KBDSCAN.COM' MUST FIRST BE LOADED...");
    // Graphics: the 1280-column plane, the window on its right half, all black.
    SetVideoMode(d, 16);
    SetLogicalScreen(d, 1280, 350);
    SetDisplayStart(d, 640, 0);
    FillRows(d, 0, 349, 0);
    SetClipWindow(d, 0, 0, 2000, 350);
    // The font from the data file, installed for the rest of the run.
    ReadFont(g.shell.folder, g.fontBuffer);
    SetFont(d, g.fontBuffer.data(), kGlyphRows);
    // The logo spins in; "PLEASE WAIT...INITIALIZING" stays up while the tables are built.
    PlayTitleZoomIn(d, g.title);
    DrawTitleTexts(d);
    g.random.Seed(g.platform.TimeOfDaySeed());
    InitPlanetTable(g.planets);
    LoadScoresWithTheirHandler(d, g.shell, g.scores);
    // Colours 8 and 1 show black for the rest of the run.
    SetPaletteEntry(d, 8, 0);
    SetPaletteEntry(d, 1, 0);
    BuildHeadingTables(g.headings);
    // The pictures are drawn and captured in the hidden half; the clip window is left at the
    // sprite box until the instructions prompt resets it.
    MakePictures(d, g.pictures);
    ReadPlanetsAndTexts(g.shell.folder, g.definitions, g.InstructionLines);
    // The instructions prompt takes the place of "PLEASE WAIT...INITIALIZING"; keys typed
    // before it was shown are not an answer.
    SetClipWindow(d, 0, 0, 2000, 350);
    DrawText(d, kReplace, "DO YOU WANT INSTRUCTIONS ?", 844, 330, 14, 0, 8);
    PollKeys(g.platform, g.keys, g.speaker.SoundOn);
    if (AskYesNo(g.platform) == 1) {
        Flight w = FlightParts(g);
        RunGuidedTour(w, g.definitions, g.InstructionLines, g.tour);
    }
    // A clear plane, the window back at column 640, and the logo zooms away.
    FillRows(d, 0, 349, 0);
    SetDisplayStart(d, 640, 0);
    PlayTitleZoomOut(d, g.title);
    ShowStartBanner(d);
    // The instruction texts are needed only at start-up.
    g.InstructionLines = {};
}

void ProgramEntry(Game& g) {
    SetProgramStartValues(g.state);
    StartHunters(g.map);
    g.speaker.SoundOn = 0;
    // The video mode found at entry, restored by every way out through the text screen.
    g.shell.SavedVideoMode = GetVideoMode(g.display);
    g.shell.activeHandler = ErrorHandler::FatalErrorReport;
    RunStartUp(g);
    // The guided tour may have changed the game's values.
    SetNewGameValues(g.state);
    SetDisplayStart(g.display, 640, 0);
    g.state.Lap = 0;
    RunGame(g);
}

int RunEntry(Game& g) {
    try {
        try {
            try {
                ProgramEntry(g);
            } catch (const QuitRequest&) {
                // The quit key or Esc: the program ends here, saving the scores; a failure
                // to save goes to the active handler like any other run-time error.
                QuitProgram(g.display, g.shell, g.scores);
            }
        } catch (const RunError& e) {
            HandleRunError(g.display, g.shell, g.scores, e.code);
        }
    } catch (const ProgramEnd& end) {
        return end.exitCode;
    }
    return 0;
}

int RunProgram(Platform& platform, const ProgramOptions& options) {
    auto g = std::make_unique<Game>(platform, options.folder);
    g->shell.expectedLengths = options.expectedLengths;
    return RunEntry(*g);
}

}  // namespace pelko
