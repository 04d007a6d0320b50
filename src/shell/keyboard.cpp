// PollKeys and QuitProgram: the one place that reads the held-keys byte.
#include "shell/keyboard.h"

#include "shell/error_reports.h"
#include "shell/shell.h"

namespace pelko {

void PollKeys(Shell& g) {
    TypedKey key;
    while (g.platform.TakeKey(key)) {
        if (key.ch == 'S' || key.ch == 's') g.SoundOn = g.SoundOn == 0 ? 1 : 0;
    }
    KeyState& k = g.keys;
    k.KeyShield = k.KeyFire = k.KeyRight = k.KeyLeft = k.KeyThrust = 0;
    k.KeyFlags = g.platform.ReadKeyFlags();
    if (k.KeyFlags & kKeyQuit) QuitProgram(g);
    if (k.KeyFlags & kKeyShield) k.KeyShield = 1;
    if (k.KeyFlags & kKeyFire) k.KeyFire = 1;
    if (k.KeyFlags & kKeyRight) k.KeyRight = 1;
    if (k.KeyFlags & kKeyLeft) k.KeyLeft = 1;
    if (k.KeyFlags & kKeyThrust) k.KeyThrust = 1;
}

void QuitProgram(Shell& g) {
    ReturnToTextScreen(g);
    // Before start-up has read the score file there is nothing to save, and writing the
    // empty table would destroy the stored scores.
    if (g.scores.loaded) SaveScoreTable(g);
    TypedKey key;
    while (g.platform.TakeKey(key)) {
    }
    EndProgram();
}

}  // namespace pelko
