// The guided tour on the real game screens, offered at start-up.
#pragma once
#include <string>

namespace pelko {

struct Shell;
struct World;

struct TourState {
    int TextTop = 210;
    int TextWidest = 0;
    std::string message;
};

void RunGuidedTour(World& g, TourState& t);
void ShowInstructionText(Shell& g, TourState& t);
void WaitForContinue(World& g);
void PracticeFlightStep(World& g);
// One 8-column step of the panning demonstration (negative: to the left), wrapping round the world.
void PanTourView(World& g, int columns);
// One step of the pan back to column 0 by the shorter way, with its 2-retrace pause.
void ReturnPanStep(World& g);

}  // namespace pelko
