// Every shot in the game, the player's and the enemies': single XOR pixels in a table of
// 21 slots, stepped by probing their path pixel by pixel and hitting what they meet.
#pragma once
#include <array>

namespace pelko {

struct World;

constexpr int kShotSlots = 21;
constexpr int kFirstEnemySlot = 11;

struct Shot {
    int state = 0;  // 1 flying, 0 free
    int x = 0, y = 0, dx = 0, dy = 0;
    int life = 0;
    int steep = 0;
    float minorStep = 0.0f;
};

using ShotTable = std::array<Shot, kShotSlots>;

// The three kinds of enemy launch.
enum class EnemyShot { Bunker, MapHunter, DuelHunter };

void FirePlayerShot(World& g);
// Launches an enemy shot from (sx, sy); the bunker variant aims near the ship itself.
void LaunchEnemyShot(World& g, EnemyShot variant, int sx, int sy);
void PrepareShot(World& g, int slot);
void StepShots(World& g);
void ClearShots(World& g);

}  // namespace pelko
