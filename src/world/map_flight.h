// Flight on the system map: the sun's pull, two hunters that chase and fire, duels in a
// bare arena, entering a planet and the way back beside it.
#pragma once
#include <array>

namespace pelko {

struct World;

struct Hunter {
    int state = 0;  // 1 flying; 0 or below waiting; -1 set aside during a duel
    int x = 0, y = 0;
};

struct MapState {
    std::array<Hunter, 2> Hunters{};
};

// Both hunters wait at the sun: the first leaves after 50 frames, the second after 90.
void StartHunters(World& g);
void FlyMap(World& g);
void StepHunters(World& g);
void Duel(World& g, int h);
void StepDuelHunter(World& g, int h);
// ReturnX, ReturnY and ReturnDir beside planet entry e, facing the sun.
void SetWayBack(World& g, int e);

}  // namespace pelko
