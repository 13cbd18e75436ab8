/*
 * Loads four named price lists from one JSON object. LoadShopPriceTables parses the file and runs
 * ReadTable once per key; the first bad table or entry writes `error` and ends the load.
 * DefaultShopPricesPath only picks the file name and opens nothing.
 */
#include "game/inventory/ShopPriceTables.h"

#include <cstdlib>
#include <filesystem>
#include <limits>

#include <nlohmann/json.hpp>

#include "game/inventory/JsonFile.h"

namespace cubedig {

namespace {

bool ReadTable(const nlohmann::json& root, const char* key, const std::string& file, std::vector<int>& out,
               std::string& error) {
  auto it = root.find(key);
  if (it == root.end()) {
    error = file + ": the table \"" + key + "\" is missing";
    return false;
  }
  if (!it->is_array() || it->empty()) {
    error = file + ": the table \"" + key + "\" must be a non-empty list of prices";
    return false;
  }
  out.clear();
  for (size_t i = 0; i < it->size(); ++i) {
    const auto& v = (*it)[i];
    const bool whole = v.is_number_integer() || v.is_number_unsigned();
    // No separate unsigned test is needed: a value too big for long long, such as
    // 18446744073709551615, reads as -1 and fails the lower bound.
    if (!whole || v.get<long long>() < 1 || v.get<long long>() > std::numeric_limits<int>::max()) {
      error = file + ": entry " + std::to_string(i) + " of \"" + key +
              "\" must be a whole number between 1 and 2147483647";
      return false;
    }
    out.push_back(static_cast<int>(v.get<long long>()));
  }
  return true;
}

}  // namespace

bool LoadShopPriceTables(const std::string& file, ShopPriceTables& out, std::string& error) {
  nlohmann::json root;
  if (!ReadJsonFile(file, "the shop price tables", root, error)) return false;
  if (!root.is_object()) {
    error = file + ": expected an object with the tables \"Long\", \"Oil\", \"Power\" and \"Size\"";
    return false;
  }
  // Filled aside and moved out at the end, so a failure in the last table leaves the caller's
  // prices as they were.
  ShopPriceTables tables;
  if (!ReadTable(root, "Long", file, tables.Long, error) || !ReadTable(root, "Oil", file, tables.Oil, error) ||
      !ReadTable(root, "Power", file, tables.Power, error) || !ReadTable(root, "Size", file, tables.Size, error))
    return false;
  out = std::move(tables);
  return true;
}

std::string DefaultShopPricesPath() {
  // An environment variable that is set but empty is passed over.
  if (const char* dir = std::getenv("CUBEDIG_CONTENT_DIR"); dir && *dir) return std::string(dir) + "/shop/prices.json";
  if (std::filesystem::exists("content/shop/prices.json")) return "content/shop/prices.json";
  return std::string(CUBEDIG_CONTENT_DIR) + "/shop/prices.json";
}

}  // namespace cubedig
