#pragma once
// The flag pool of the duel's name tags and leaderboard: small banners of
// our own design (stripes, crosses, discs, stars), drawn once per process.

#include <memory>
#include <vector>

#include "engine/ui/Sprite.h"

namespace cubedig::DuelFlags {

inline constexpr int kWidth = 96;
inline constexpr int kHeight = 64;

const std::vector<std::shared_ptr<engine::Sprite>>& Flags();

}  // namespace cubedig::DuelFlags
