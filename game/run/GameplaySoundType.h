#pragma once
// The gameplay sounds other parts of the game ask for. The values are part
// of the game's vocabulary and never change.

namespace cubedig {

enum class GameplaySoundType { DigSound = 0, Scratch = 1, Coin = 2, Upgrade = 3, Custom = 4 };

}  // namespace cubedig
