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

}  // namespace pelko
