// Play on a planet: the frame loop, the bunkers' gunfire, the saucers, lost ships and the
// completion of the planet.
#pragma once

namespace pelko {

struct Flight;

void PlayPlanet(Flight w);
void TargetsFire(Flight w);
void StepSaucers(Flight w);

}  // namespace pelko
