// Flight on the system map: the sun's pull, two hunters that chase and fire, duels in a
// bare arena, entering a planet and the way back beside it.
#pragma once
#include <array>

namespace pelko {

struct Game;

struct Hunter {
    int state = 0;  // 1 flying; 0 or below waiting; -1 set aside during a duel
    int x = 0, y = 0;
};

struct MapState {
    std::array<Hunter, 2> Hunters{};
    int OnMap = 0;
    int InDuel = 0;
    int DuelHunter = 0;  // which hunter the running duel is fought with
};

void FlyMap(Game& g);
void StepHunters(Game& g);
void Duel(Game& g, int h);
void StepDuelHunter(Game& g, int h);
// ReturnX, ReturnY and ReturnDir beside planet entry e, facing the sun.
void SetWayBack(Game& g, int e);

}  // namespace pelko
