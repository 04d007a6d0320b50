// Flight on the system map: the sun's pull, two hunters that chase and fire, duels in a
// bare arena, entering a planet and the way back beside it.
#pragma once
#include <array>

#include "game/game_state.h"

namespace pelko {

struct Flight;
struct HeadingTables;

struct Hunter {
    int state = 0;  // 1 flying; 0 or below waiting; -1 set aside during a duel
    int x = 0, y = 0;
};

struct MapState {
    std::array<Hunter, 2> Hunters{};
};

// Both hunters wait at the sun: the first leaves after 50 frames, the second after 90.
void StartHunters(MapState& m);
void FlyMap(Flight w);
void StepHunters(Flight w);
void Duel(Flight w, int h);
void StepDuelHunter(Flight w, int h);
// ReturnX, ReturnY and ReturnDir beside planet entry e of the current system, facing its sun.
void SetWayBack(GameState& s, const PlanetTable& planets, const HeadingTables& headings, int e);

}  // namespace pelko
