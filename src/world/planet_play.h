// Play on a planet: the frame loop, panning over the wrapping world, bunkers' gunfire,
// saucers, ramming, lost ships and the completion of the planet.
#pragma once

namespace pelko {

struct Game;

void PlayPlanet(Game& g);
void PanView(Game& g);
void RamTargets(Game& g);
void TargetsFire(Game& g);
void StepSaucers(Game& g);

}  // namespace pelko
