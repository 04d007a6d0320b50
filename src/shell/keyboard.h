// Held keys and the system keys: PollKeys reads the scanner's held-keys byte once per
// call, drains the typed keys toggling the sound on "S", and carries out the quit request.
#pragma once

#include "platform/platform.h"  // the held-keys bits

namespace pelko {

struct Shell;

struct KeyState {
    int KeyFlags = 0;  // the copy of the held-keys byte, refreshed by PollKeys
    int KeyLeft = 0, KeyRight = 0, KeyShield = 0, KeyThrust = 0, KeyFire = 0;
};

void PollKeys(Shell& g);
// Text mode back, text screen cleared, scores saved (once they were loaded), keys drained, end.
[[noreturn]] void QuitProgram(Shell& g);

}  // namespace pelko
