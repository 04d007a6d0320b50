// Initials and prompts from a gamepad alone. While the game waits for typed keys, the d-pad
// steps through the letters and digits: up and down type the next one in place of the last
// (through the game's own Backspace), right or A accepts it and moves on, left or B deletes,
// Start ends the entry. The third letter would end the game's entry as soon as it is typed, so
// it is only shown (by the machine, over the picture) until accepted. Pure C++.
#pragma once
#include <optional>
#include <vector>

#include "platform/platform.h"

namespace pelko {

class PadInitials {
public:
    // The places of the game's initials.
    static constexpr int kPlaces = 3;
    // The characters the d-pad steps through, in order.
    static constexpr char kCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static constexpr int kCount = sizeof kCharacters - 1;

    // A button pressed while the game waits for typed keys: the keys to put into the key
    // buffer, in order. False when the button plays no part in the entry.
    bool Press(int button, std::vector<TypedKey>& typed);
    // The wait for typed keys is over, or keys came from elsewhere: the entry starts afresh.
    void Reset() { *this = PadInitials{}; }

    // The character stepped to for the last place, not yet typed.
    std::optional<char> shownLast() const;
    // Characters typed and accepted so far.
    int accepted() const { return accepted_; }

private:
    bool AtLastPlace() const { return accepted_ == kPlaces - 1; }

    int accepted_ = 0;    // characters the game holds and the player accepted
    int candidate_ = -1;  // index of the character stepped to, -1 before any step
    bool typed_ = false;  // the candidate is typed into the game (not at the last place)
};

}  // namespace pelko
