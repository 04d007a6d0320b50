// Held keys and the system keys: PollKeys reads the scanner's held-keys byte once per
// call, drains the typed keys toggling the sound on "S", and carries out the quit request.
#pragma once

namespace pelko {

struct Shell;

// Bits of the held-keys byte.
enum KeyBit : int {
    kKeyLeft = 1, kKeyRight = 2, kKeyShield = 4, kKeyThrust = 8,
    kKeyFire = 16, kKeyContinue = 32, kKeyQuit = 64, kScannerResident = 128,
};

struct KeyState {
    int KeyFlags = 0;  // the copy of the held-keys byte, refreshed by PollKeys
    int KeyLeft = 0, KeyRight = 0, KeyShield = 0, KeyThrust = 0, KeyFire = 0;
};

void PollKeys(Shell& g);
// Text mode back, text screen cleared, scores saved (once they were loaded), keys drained, end.
[[noreturn]] void QuitProgram(Shell& g);

}  // namespace pelko
