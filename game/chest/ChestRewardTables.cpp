/*
 * Turns the reward file's text into checked tables. Loading reads the file and hands its text to
 * the parser, which checks the counts, the best reward and then the lists, stopping at the first
 * problem. Helpers return false with a message in `error`, and each level adds where it happened,
 * so a message can read path, then gas[2], then the reason. The caller's tables change only when
 * everything has passed.
 */
#include "game/chest/ChestRewardTables.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace cubedig {

namespace {

// Names must match exactly, including case: "cash" is refused.
bool ParseType(const std::string& name, RewardType& out) {
  static const std::pair<const char*, RewardType> kTypes[] = {{"Cash", RewardType::Cash},
                                                              {"Length", RewardType::Length},
                                                              {"Size", RewardType::Size},
                                                              {"Power", RewardType::Power},
                                                              {"Oil", RewardType::Oil}};
  for (const auto& [n, t] : kTypes)
    if (name == n) {
      out = t;
      return true;
    }
  return false;
}

bool ParseReward(const nlohmann::json& j, const std::string& where, RewardInfo& out, std::string& error) {
  // The order matters: the fields are known to exist and to have the right kind before they are
  // read. A number written as 3.0 is not an integer to the parser and is refused.
  if (!j.is_object() || !j.contains("type") || !j["type"].is_string() || !j.contains("amount") ||
      !j["amount"].is_number_integer()) {
    error = where + ": a reward needs a \"type\" text and a whole \"amount\"";
    return false;
  }
  if (!ParseType(j["type"].get<std::string>(), out.rewardType)) {
    error = where + ": unknown reward type \"" + j["type"].get<std::string>() + "\"";
    return false;
  }
  // Read wide and checked before narrowing: 3000000000 does not fit an int and must meet the range
  // check first.
  const long long amount = j["amount"].get<long long>();
  if (amount < 1 || amount > 1000000000) {
    error = where + ": the amount must be between 1 and 1000000000";
    return false;
  }
  out.amount = static_cast<int>(amount);
  return true;
}

bool ParseList(const nlohmann::json& root, const char* name, std::vector<RewardInfo>& out, std::string& error) {
  // A missing list is allowed and stays empty; for "default" the caller refuses that later. The
  // check also has to come before the lookup, because indexing a const object needs a key that
  // exists.
  if (!root.contains(name)) return true;
  const nlohmann::json& list = root[name];
  if (!list.is_array()) {
    error = std::string("\"") + name + "\" must be a list";
    return false;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    RewardInfo r;
    // Positions count from 0, so gas[2] in a message is the third entry.
    if (!ParseReward(list[i], std::string(name) + "[" + std::to_string(i) + "]", r, error)) return false;
    out.push_back(r);
  }
  return true;
}

bool ParseCount(const nlohmann::json& root, const char* name, int min, int max, int& out, std::string& error) {
  // A missing count keeps the value `out` came with, here the default from the struct.
  if (!root.contains(name)) return true;
  if (!root[name].is_number_integer()) {
    error = std::string("\"") + name + "\" must be a whole number";
    return false;
  }
  const long long v = root[name].get<long long>();
  if (v < min || v > max) {
    error = std::string("\"") + name + "\" must be between " + std::to_string(min) + " and " + std::to_string(max);
    return false;
  }
  out = static_cast<int>(v);
  return true;
}

}  // namespace

bool ParseChestRewardTables(const std::string& json, ChestRewardTables& out, std::string& error) {
  // The last argument turns exceptions off, so broken text comes back as a discarded value.
  nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = "not a JSON object";
    return false;
  }
  // Filled on the side and moved out at the end, so a failure halfway leaves `out` as it was.
  ChestRewardTables t;
  // Eight drawn rewards and the best one: a ninth chest is the most a visit can fill.
  if (!ParseCount(root, "chestsMax", 1, 9, t.chestsMax, error)) return false;
  if (!ParseCount(root, "keysMax", 1, 9, t.keysMax, error)) return false;
  if (!root.contains("best")) {
    error = "\"best\" (the reward shown in advance) is missing";
    return false;
  }
  if (!ParseReward(root["best"], "best", t.best, error)) return false;
  if (!ParseList(root, "default", t.defaults, error) || !ParseList(root, "length", t.length, error) ||
      !ParseList(root, "gas", t.gas, error) || !ParseList(root, "size", t.size, error) ||
      !ParseList(root, "power", t.power, error))
    return false;
  // The pool is topped up with the default rewards until it can fill a visit.
  if (t.defaults.empty()) {
    error = "\"default\" must hold at least one reward";
    return false;
  }
  out = std::move(t);
  return true;
}

bool LoadChestRewardTables(const std::string& path, ChestRewardTables& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (!ParseChestRewardTables(text.str(), out, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

}  // namespace cubedig
