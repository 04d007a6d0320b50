// Play on a planet: the frame loop, the bunkers' gunfire, the saucers, lost ships and the
// completion of the planet.
#pragma once

namespace pelko {

struct World;

void PlayPlanet(World& g);
void TargetsFire(World& g);
void StepSaucers(World& g);

}  // namespace pelko
