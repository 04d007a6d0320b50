// PollKeys and QuitProgram: the one place that reads the held-keys byte.
#include "shell/keyboard.h"

#include "common/errors.h"
#include "game/game.h"

namespace pelko {

void PollKeys(Game& g) {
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

void QuitProgram(Game& g) {
    SetVideoMode(g.display, g.SavedVideoMode);
    g.platform.ClearTextScreen();
    // Before start-up has read the score file there is nothing to save, and writing the
    // empty table would destroy the stored scores.
    if (g.scores.loaded) SaveScoreTable(g);
    TypedKey key;
    while (g.platform.TakeKey(key)) {
    }
    throw ProgramEnd{0};
}

}  // namespace pelko
