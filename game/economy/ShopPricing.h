#pragma once
// The arithmetic of upgrade prices. Every step is single precision with
// truncation toward zero, because saved games and tuning were balanced
// against exactly these roundings (a base of 4 at level 1 stays 4).

#include <vector>

namespace cubedig::ShopPricing {

// A price that means "the last level is reached".
inline constexpr int kMaxReached = -1;

// The base price of `level` in `table`, or kMaxReached past its end.
int BasePrice(const std::vector<int>& table, int level);

// `finishedLevels` times: price = trunc(price * 1.2). kMaxReached stays.
// Saturates at the largest int instead of overflowing, so a huge saved
// level count shows an unaffordable price rather than a garbage one.
int LevelScaled(int price, int finishedLevels);

// `discounts` times on a positive price: price = trunc(price - price * 0.1),
// then at least 1. Zero discounts change nothing; kMaxReached stays.
int Discounted(int price, int discounts);

// Base, then level scaling, then discounts.
int Price(const std::vector<int>& table, int level, int finishedLevels, int discounts);

// The oil table with one level appended per tank machine, each priced one
// more step of the table's last step (last + (last - second to last)).
// A table of a single price repeats it; an empty table stays empty.
std::vector<int> ExtendedOilTable(const std::vector<int>& original, int tanks);

// The reduced-price purchase pays a third, integer division.
inline int ReducedPrice(int price) { return price / 3; }

}  // namespace cubedig::ShopPricing
