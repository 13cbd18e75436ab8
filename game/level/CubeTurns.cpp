/*
 * Precomputes a quaternion for each combination of whole degrees about the three axes and serves
 * them by index. The table is built on the first lookup; Draw picks three random angles and goes
 * through Of.
 */
#include "game/level/CubeTurns.h"

#include <array>
#include <cassert>

namespace cubedig::CubeTurns {

namespace {

constexpr int kCount = kMaxDegrees * kMaxDegrees * kMaxDegrees;

// x varies slowest and z fastest, so (1, 2, 3) sits at (1 * 14 + 2) * 14 + 3 = 227. Of must use
// the same formula.
const std::array<engine::Quat, kCount>& Table() {
  static const std::array<engine::Quat, kCount> table = [] {
    std::array<engine::Quat, kCount> t{};
    for (int x = 0; x < kMaxDegrees; ++x)
      for (int y = 0; y < kMaxDegrees; ++y)
        for (int z = 0; z < kMaxDegrees; ++z)
          t[static_cast<size_t>((x * kMaxDegrees + y) * kMaxDegrees + z)] = engine::Rotation::Euler(
              {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
    return t;
  }();
  return table;
}

}  // namespace

const engine::Quat& Of(int x, int y, int z) {
  assert(x >= 0 && x < kMaxDegrees && y >= 0 && y < kMaxDegrees && z >= 0 && z < kMaxDegrees);
  return Table()[static_cast<size_t>((x * kMaxDegrees + y) * kMaxDegrees + z)];
}

engine::Quat Draw(engine::Random& random, int maxDegrees) {
  assert(maxDegrees >= 1 && maxDegrees <= kMaxDegrees);
  const int z = random.Range(0, maxDegrees);
  const int y = random.Range(0, maxDegrees);
  const int x = random.Range(0, maxDegrees);
  return Of(x, y, z);
}

}  // namespace cubedig::CubeTurns
