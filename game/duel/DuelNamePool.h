#pragma once
// The names the computer opponents go by, in several scripts, and the rules
// for the name the player types.

#include <string>
#include <vector>

#include "engine/core/Random.h"

namespace cubedig::DuelNamePool {

inline constexpr int kMaxNameLength = 16;  // characters, not bytes

const std::vector<std::string>& Names();

// A random entry longer than one character. A pool without one gives
// "Rival" instead of drawing for ever.
std::string RandomName(engine::Random& rng, const std::vector<std::string>& pool = Names());

// The player's name as it is kept: control characters and broken UTF-8
// dropped, blanks at the ends trimmed, at most kMaxNameLength characters;
// "Player" when nothing is left.
std::string CleanPlayerName(const std::string& typed);

// Characters (code points) of a UTF-8 text.
int Length(const std::string& utf8);

}  // namespace cubedig::DuelNamePool
