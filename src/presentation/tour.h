// The guided tour on the real game screens, offered at start-up.
#pragma once
#include <string>

#include "shell/data_file.h"

namespace pelko {

struct Display;
struct Flight;
struct GameState;
struct KeyState;
struct Modes;

struct TourState {
    int TextTop = 210;
    int TextWidest = 0;
    std::string message;
};

// The tour on the real screens: the map with the ship, a planet built from its definition,
// the fifteen instruction lines one after another.
void RunGuidedTour(Flight w, const PlanetDefinitions& definitions, const InstructionTexts& lines, TourState& t);
// The message's lines centred in the window at scrollX, the lines shown before erased.
void ShowInstructionText(Display& d, int scrollX, TourState& t);
void WaitForContinue(Display& d, KeyState& keys, int& SoundOn);
void PracticeFlightStep(Flight w);
// One 8-column step of the panning demonstration (negative: to the left), wrapping round the world.
void PanTourView(Display& d, int& ScrollX, GameState& s, Modes& modes, int columns);
// One step of the pan back to column 0 by the shorter way, with its 2-retrace pause.
void ReturnPanStep(Display& d, int& ScrollX, GameState& s, Modes& modes);

}  // namespace pelko
