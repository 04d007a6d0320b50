// Held keys and the system keys: PollKeys reads the scanner's held-keys byte once per
// call, drains the typed keys toggling the sound on "S", and raises the quit request; the
// key reading that every prompt uses; and QuitProgram, where a quit request ends.
#pragma once

#include "platform/platform.h"  // the held-keys bits

namespace pelko {

struct Display;
struct ScoreTable;
struct ShellState;

struct KeyState {
    int KeyFlags = 0;  // the copy of the held-keys byte, refreshed by PollKeys
    int KeyLeft = 0, KeyRight = 0, KeyShield = 0, KeyThrust = 0, KeyFire = 0;
};

// Refreshes the key switches from the machine and toggles SoundOn for each "S" typed. The
// quit key throws QuitRequest.
void PollKeys(Platform& machine, KeyState& keys, int& SoundOn);

struct KeyPress {
    int code = 0;
    char ch = 0;
};
// Waits for a typed key: backspace, or a printable character in upper case. Esc throws
// QuitRequest.
KeyPress ReadKey(Platform& machine);
// 1 for Y, 2 for N.
int AskYesNo(Platform& machine);

// Text mode back, text screen cleared, scores saved (once they were loaded), keys drained, end.
[[noreturn]] void QuitProgram(Display& d, const ShellState& shell, const ScoreTable& scores);

}  // namespace pelko
