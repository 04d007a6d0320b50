// The guided tour on the real game screens, offered at start-up.
#pragma once
#include <string>

namespace pelko {

struct Game;

struct TourState {
    int TutorialMode = 0;
    int TextTop = 210;
    int TextWidest = 0;
    std::string message;
};

void RunGuidedTour(Game& g);
void ShowInstructionText(Game& g);
void WaitForContinue(Game& g);
void PracticeFlightStep(Game& g);
// One 8-column step of the panning demonstration (negative: to the left), wrapping at 1280.
void PanTourView(Game& g, int columns);
// One step of the pan back to column 0 by the shorter way, with its 2-retrace pause.
void ReturnPanStep(Game& g);

}  // namespace pelko
