// Every shot in the game, the player's and the enemies': single XOR pixels in a table of
// 21 slots, stepped by probing their path pixel by pixel and hitting what they meet.
#pragma once
#include <array>

namespace pelko {

class Random;
struct DebrisBurst;
struct Display;
struct Flight;
struct HeadingTables;
struct Modes;
struct ShipState;
struct Speaker;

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

// A shot from the ship's nose in the first free player slot.
void FirePlayerShot(Display& d, Speaker& speaker, ShotTable& shots, const ShipState& ship,
                    const HeadingTables& headings, const Modes& modes);
// Launches an enemy shot from (sx, sy); the bunker variant aims near the ship itself.
void LaunchEnemyShot(Display& d, Speaker& speaker, Random& random, ShotTable& shots, const ShipState& ship,
                     EnemyShot variant, int sx, int sy);
void PrepareShot(Display& d, ShotTable& shots, int slot);
// Every flying shot one step on; what a shot hits (the ship, a bunker, a saucer, a hunter)
// takes its loss or its points.
void StepShots(Flight w);
// Every shot removed; the debris burst stops where it is.
void ClearShots(Display& d, ShotTable& shots, DebrisBurst& debris);

}  // namespace pelko
