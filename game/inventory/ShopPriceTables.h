#pragma once
// The four upgrade price tables, authored in content/shop/prices.json:
//   { "Long": [..], "Oil": [..], "Power": [..], "Size": [..] }
// Each entry is the base price of buying the next level from that index;
// a table of n entries allows n purchases.

#include <string>
#include <vector>

namespace cubedig {

struct ShopPriceTables {
  std::vector<int> Long;
  std::vector<int> Oil;
  std::vector<int> Power;
  std::vector<int> Size;
};

// Reads and checks the file. Fails, with `error` naming the file and the
// reason, when it is missing, unreadable or not JSON, when a table is
// missing or empty, or when an entry is not a whole number of at least 1
// (0 would read as "maximum reached").
bool LoadShopPriceTables(const std::string& file, ShopPriceTables& out, std::string& error);

// content/shop/prices.json under the content directory the game runs
// from (CUBEDIG_CONTENT_DIR, else ./content, else the source tree's).
std::string DefaultShopPricesPath();

}  // namespace cubedig
