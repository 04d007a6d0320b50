// The high-score stage at game over: the top-scores panel, a qualifying score entered with
// the player's initials, the play-again prompt; and the key reading that every prompt uses.
#include "game/high_scores.h"

#include <cstdio>
#include <string>

#include "game/session.h"

namespace pelko {

namespace {

char Digit(int n) { return static_cast<char>('0' + n); }

void DrawScoreLines(Session& g) {
    for (int i = 1; i <= 9; ++i)
        DrawText(g.display, kReplace, LineText(g.scores.lines[i]), g.ScrollX + 257, 70 + 13 * i, 9, 0, 9);
}

}  // namespace

void FramedPanel(Shell& g, int x, int y, int width, int height) {
    Display& d = g.display;
    const int left = g.ScrollX + x, right = left + width, bottom = y + height;
    SetClipWindow(d, left, y, width, height);
    FillClipWindow(d, kReplace, 0);
    DrawLine(d, kReplace, 12, left, y, right, y);
    DrawLine(d, kReplace, 12, left, y + 1, left, bottom);
    DrawLine(d, kReplace, 12, right, y + 1, right, bottom);
    DrawLine(d, kReplace, 12, left, bottom, right, bottom);
}

void HighScoreStage(Session& g) {
    Display& d = g.display;
    GameState& s = g.state;
    // The table panel with the nine lines.
    FramedPanel(g, 256, 68, 127, 133);
    DrawText(d, kReplace, "TOP SCORES", g.ScrollX + 275, 70, 10, 0, 9);
    DrawScoreLines(g);
    // The first line whose score this one beats; an equal score does not pass a line.
    int r = 0;
    for (int i = 1; i <= 9 && r == 0; ++i)
        if (s.Score > LineScore(g.scores.lines[i])) r = i;
    FramedPanel(g, 227, 212, 185, 16);
    if (r != 0) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%06d", static_cast<int>(s.Score));
        const std::string s6 = digits;
        // The lines below move down one place with their place digits rewritten; line 9 drops out.
        for (int i = 8; i >= r; --i) {
            g.scores.lines[i + 1] = g.scores.lines[i];
            g.scores.lines[i + 1].place = Digit(i + 1);
        }
        g.scores.lines[r] = ScoreLine{Digit(r), "___", s6};
        DrawScoreLines(g);
        DrawText(d, kReplace, " ENTER YOUR INITIALS ", g.ScrollX + 236, 214, 15, 0, 8);
        EnterInitials(g, r, s6);
    }
    DrawText(d, kReplace, " PLAY AGAIN ? (Y or N) ", g.ScrollX + 228, 214, 15, 0, 8);
    if (AskYesNo(g) == 1) return;  // a new game follows; the table stays in memory unsaved
    SaveScoreTable(g);
    ReturnToTextScreen(g);
    EndProgram();
}

void EnterInitials(Session& g, int r, const std::string& s6) {
    Display& d = g.display;
    const int y = 70 + 13 * r;
    // Keys typed during the game are not initials.
    TypedKey pending;
    for (int i = 0; i < 17 && g.platform.TakeKey(pending); ++i) {
    }
    std::string initials = "___";
    DrawText(d, kReplace, std::string(" ") + Digit(r) + " ___ " + s6, g.ScrollX + 257, y, 15, 0, 9);
    int p = 1;
    while (p < 4) {
        const KeyPress key = ReadKey(g);
        if (key.code == kCharBackspace) {
            if (p == 1) continue;
            p -= 1;
            initials[p - 1] = '_';
        } else {
            initials[p - 1] = key.ch;
            p += 1;
        }
        DrawText(d, kReplace, initials + " " + s6, g.ScrollX + 284, y, 15, 0, 9);
    }
    DrawText(d, kReplace, std::string(" ") + Digit(r) + " " + initials + " " + s6, g.ScrollX + 257, y, 9, 0, 9);
    g.scores.lines[r].initials = initials;
}

KeyPress ReadKey(Shell& g) {
    for (;;) {
        TypedKey key;
        if (!g.platform.TakeKey(key)) continue;
        int code = key.ch;
        if (code == kCharEsc) QuitProgram(g);
        if (code == kCharBackspace) return {code, static_cast<char>(code)};
        if (code >= 'a' && code <= 'z') code -= 'a' - 'A';
        // Control characters and the extended keys (code 0 plus a scan code) are not accepted.
        if (code >= 32 && code <= 127) return {code, static_cast<char>(code)};
    }
}

int AskYesNo(Shell& g) {
    for (;;) {
        const KeyPress key = ReadKey(g);
        if (key.ch == 'Y') return 1;
        if (key.ch == 'N') return 2;
    }
}

}  // namespace pelko
