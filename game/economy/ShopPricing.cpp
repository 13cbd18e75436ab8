#include "game/economy/ShopPricing.h"

#include <climits>
#include <cmath>

namespace cubedig::ShopPricing {

namespace {
// Truncation of a float to int that saturates instead of overflowing.
int TruncSaturated(float v) {
  if (!(v > -2147483648.0f)) return INT_MIN;
  if (v >= 2147483648.0f) return INT_MAX;
  return static_cast<int>(v);
}
}  // namespace

int BasePrice(const std::vector<int>& table, int level) {
  if (level < 0) level = 0;
  if (static_cast<size_t>(level) >= table.size()) return kMaxReached;
  return table[static_cast<size_t>(level)];
}

int LevelScaled(int price, int finishedLevels) {
  if (price == kMaxReached) return price;
  for (int i = 0; i < finishedLevels; ++i) {
    const int next = TruncSaturated(static_cast<float>(price) * 1.2f);
    // Fixed points (0, or saturated) end the loop early: a level count in
    // the millions costs no more than a hundred multiplications.
    if (next == price) break;
    price = next;
  }
  return price;
}

int Discounted(int price, int discounts) {
  if (discounts <= 0 || price <= 0) return price;
  for (int i = 0; i < discounts && price > 0; ++i) {
    const float p = static_cast<float>(price);
    price = TruncSaturated(p - p * 0.1f);
  }
  return price < 1 ? 1 : price;
}

int Price(const std::vector<int>& table, int level, int finishedLevels, int discounts) {
  return Discounted(LevelScaled(BasePrice(table, level), finishedLevels), discounts);
}

std::vector<int> ExtendedOilTable(const std::vector<int>& original, int tanks) {
  std::vector<int> table = original;
  if (table.empty()) return table;
  for (int i = 0; i < tanks; ++i) {
    const int last = table.back();
    const int step = table.size() >= 2 ? last - table[table.size() - 2] : 0;
    const long long next = static_cast<long long>(last) + step;
    table.push_back(next > INT_MAX ? INT_MAX : static_cast<int>(next));
  }
  return table;
}

}  // namespace cubedig::ShopPricing
