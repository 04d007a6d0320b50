// Play on a planet: the frame loop, panning over the wrapping world, bunkers' gunfire,
// saucers, ramming, lost ships and the completion of the planet.
#pragma once

namespace pelko {

struct World;

void PlayPlanet(World& g);
void PanView(World& g);
void RamTargets(World& g);
void TargetsFire(World& g);
void StepSaucers(World& g);

}  // namespace pelko
