// PollKeys, the one place that reads the held-keys byte; the prompts' key reading; and
// QuitProgram.
#include "shell/keyboard.h"

#include "common/errors.h"
#include "display/display.h"
#include "shell/error_reports.h"
#include "shell/score_file.h"
#include "shell/shell.h"

namespace pelko {

void PollKeys(Platform& machine, KeyState& k, int& SoundOn) {
    TypedKey key;
    while (machine.TakeKey(key)) {
        if (key.ch == 'S' || key.ch == 's') SoundOn = SoundOn == 0 ? 1 : 0;
    }
    k.KeyShield = k.KeyFire = k.KeyRight = k.KeyLeft = k.KeyThrust = 0;
    k.KeyFlags = machine.ReadKeyFlags();
    if (k.KeyFlags & kKeyQuit) throw QuitRequest{};
    if (k.KeyFlags & kKeyShield) k.KeyShield = 1;
    if (k.KeyFlags & kKeyFire) k.KeyFire = 1;
    if (k.KeyFlags & kKeyRight) k.KeyRight = 1;
    if (k.KeyFlags & kKeyLeft) k.KeyLeft = 1;
    if (k.KeyFlags & kKeyThrust) k.KeyThrust = 1;
}

KeyPress ReadKey(Platform& machine) {
    for (;;) {
        TypedKey key;
        if (!machine.TakeKey(key)) continue;
        int code = key.ch;
        if (code == kCharEsc) throw QuitRequest{};
        if (code == kCharBackspace) return {code, static_cast<char>(code)};
        if (code >= 'a' && code <= 'z') code -= 'a' - 'A';
        // Control characters and the extended keys (code 0 plus a scan code) are not accepted.
        if (code >= 32 && code <= 127) return {code, static_cast<char>(code)};
    }
}

int AskYesNo(Platform& machine) {
    for (;;) {
        const KeyPress key = ReadKey(machine);
        if (key.ch == 'Y') return 1;
        if (key.ch == 'N') return 2;
    }
}

void QuitProgram(Display& d, const ShellState& shell, const ScoreTable& scores) {
    ReturnToTextScreen(d, shell);
    // Before start-up has read the score file there is nothing to save, and writing the
    // empty table would destroy the stored scores.
    if (scores.loaded) SaveScoreTable(shell.folder, scores);
    TypedKey key;
    while (d.platform.TakeKey(key)) {
    }
    EndProgram();
}

}  // namespace pelko
