// The high-score stage at game over: the top-scores panel, a qualifying score entered with
// the player's initials, and the play-again prompt.
#include "game/high_scores.h"

#include <cstdio>
#include <string>

#include "display/display.h"
#include "game/game_state.h"
#include "shell/error_reports.h"
#include "shell/keyboard.h"
#include "shell/score_file.h"
#include "shell/shell.h"

namespace pelko {

namespace {

char Digit(int n) { return static_cast<char>('0' + n); }

void DrawScoreLines(Display& d, int scrollX, const ScoreTable& scores) {
    for (int i = 1; i <= 9; ++i) DrawText(d, kReplace, LineText(scores.lines[i]), scrollX + 257, 70 + 13 * i, 9, 0, 9);
}

}  // namespace

void FramedPanel(Display& d, int scrollX, int x, int y, int width, int height) {
    const int left = scrollX + x, right = left + width, bottom = y + height;
    SetClipWindow(d, left, y, width, height);
    FillClipWindow(d, kReplace, 0);
    DrawLine(d, kReplace, 12, left, y, right, y);
    DrawLine(d, kReplace, 12, left, y + 1, left, bottom);
    DrawLine(d, kReplace, 12, right, y + 1, right, bottom);
    DrawLine(d, kReplace, 12, left, bottom, right, bottom);
}

void HighScoreStage(Display& d, const ShellState& shell, int scrollX, const GameState& s, ScoreTable& scores) {
    // The table panel with the nine lines.
    FramedPanel(d, scrollX, 256, 68, 127, 133);
    DrawText(d, kReplace, "TOP SCORES", scrollX + 275, 70, 10, 0, 9);
    DrawScoreLines(d, scrollX, scores);
    // The first line whose score this one beats; an equal score does not pass a line.
    int r = 0;
    for (int i = 1; i <= 9 && r == 0; ++i)
        if (s.Score > LineScore(scores.lines[i])) r = i;
    FramedPanel(d, scrollX, 227, 212, 185, 16);
    if (r != 0) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%06d", static_cast<int>(s.Score));
        const std::string s6 = digits;
        // The lines below move down one place with their place digits rewritten; line 9 drops out.
        for (int i = 8; i >= r; --i) {
            scores.lines[i + 1] = scores.lines[i];
            scores.lines[i + 1].place = Digit(i + 1);
        }
        scores.lines[r] = ScoreLine{Digit(r), "___", s6};
        DrawScoreLines(d, scrollX, scores);
        DrawText(d, kReplace, " ENTER YOUR INITIALS ", scrollX + 236, 214, 15, 0, 8);
        EnterInitials(d, scrollX, scores, r, s6);
    }
    DrawText(d, kReplace, " PLAY AGAIN ? (Y or N) ", scrollX + 228, 214, 15, 0, 8);
    if (AskYesNo(d.platform) == 1) return;  // a new game follows; the table stays in memory unsaved
    SaveScoreTable(shell.folder, scores);
    ReturnToTextScreen(d, shell);
    EndProgram();
}

void EnterInitials(Display& d, int scrollX, ScoreTable& scores, int r, const std::string& s6) {
    const int y = 70 + 13 * r;
    // Keys typed during the game are not initials.
    TypedKey pending;
    for (int i = 0; i < 17 && d.platform.TakeKey(pending); ++i) {
    }
    std::string initials = "___";
    DrawText(d, kReplace, std::string(" ") + Digit(r) + " ___ " + s6, scrollX + 257, y, 15, 0, 9);
    int p = 1;
    while (p < 4) {
        const KeyPress key = ReadKey(d.platform);
        if (key.code == kCharBackspace) {
            if (p == 1) continue;
            p -= 1;
            initials[p - 1] = '_';
        } else {
            initials[p - 1] = key.ch;
            p += 1;
        }
        DrawText(d, kReplace, initials + " " + s6, scrollX + 284, y, 15, 0, 9);
    }
    DrawText(d, kReplace, std::string(" ") + Digit(r) + " " + initials + " " + s6, scrollX + 257, y, 9, 0, 9);
    scores.lines[r].initials = initials;
}

}  // namespace pelko
