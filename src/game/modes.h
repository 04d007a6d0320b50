// The modes that several subsystems read: the guided tour running on the real screens, the
// map flight and its duels, and a head-up strip that needs drawing again.
#pragma once

namespace pelko {

struct Modes {
    int TutorialMode = 0;  // the tour flies the real screens: no hunters, short shot lives
    int OnMap = 0;         // the map flight (and a duel inside it) runs
    int InDuel = 0;        // a duel runs
    int HudDirty = 0;      // fuel, score or ships changed since the strip was drawn
};

}  // namespace pelko
