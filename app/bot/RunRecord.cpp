/*
 * Renders finished run records and their summary as text: one line per run, one closing line, and
 * an indented JSON report. The functions only read what they are given and return strings, so
 * printing or saving is up to the caller. Wall-clock and memory figures go into the JSON alone,
 * which keeps the plain lines repeatable.
 */
#include "app/bot/RunRecord.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace cubedig::bot {
namespace {

// Scales, rounds to a whole number and scales back: 12.34 becomes 123.4, then 123, then 12.3.
double Tenths(double v) { return std::round(v * 10.0) / 10.0; }

// An empty list gives "none", so the field in the run line always has a value.
std::string Upgrades(const std::vector<std::string>& u) {
  if (u.empty()) return "none";
  std::string s;
  for (const auto& name : u) s += (s.empty() ? "" : "+") + name;
  return s;
}

}  // namespace

std::string FormatRunLine(const RunRecord& r) {
  return "run=" + std::to_string(r.run) + " level=" + std::to_string(r.level) + " cubes=" + std::to_string(r.cubes) +
         " earned=" + std::to_string(r.earned) + " money=" + std::to_string(r.money) +
         " upgrades=" + Upgrades(r.upgrades) + " machines=" + Upgrades(r.machines) + " refills=" + std::to_string(r.refills) +
         (r.prestigeTaken > 0 ? " prestiged=" + std::to_string(r.prestigeTaken) : std::string()) + " ended=" + r.ended;
}

std::string SummaryLine(const Summary& s) {
  char buf[256];
  // snprintf cuts the text to fit buf, so a very long stop reason is shortened; the city visits
  // are appended outside buf and survive that.
  std::snprintf(buf, sizeof buf, "autoplay: %zu runs, %d levels finished, on level %d, money %d, prestige %d, %.1f s of game time (%s)",
                s.runs.size(), s.levelsFinished, s.finalLevel, s.finalMoney, s.finalPrestige, s.gameSeconds,
                s.stopReason.c_str());
  if (s.cityVisits > 0) return std::string(buf) + ", " + std::to_string(s.cityVisits) + " city visits";
  return buf;
}

std::string SummaryJson(const Summary& s) {
  // The ordered variant writes keys in the order they are assigned here, so moving an assignment
  // changes the report's layout.
  nlohmann::ordered_json j;
  j["seed"] = s.seed;
  j["hitRate"] = s.hitRate;
  j["runs"] = s.runs.size();
  j["levelsFinished"] = s.levelsFinished;
  j["level"] = s.finalLevel;
  j["money"] = s.finalMoney;
  j["prestige"] = s.finalPrestige;
  j["cityVisits"] = s.cityVisits;
  // Prestige totals are not kept in Summary; they are added up from the runs.
  int spent = 0;
  for (const RunRecord& r : s.runs) spent += r.prestigeSpent;
  j["prestigeSpent"] = spent;
  int taken = 0;
  for (const RunRecord& r : s.runs) taken += r.prestigeTaken;
  j["prestigeTaken"] = taken;
  j["gameSeconds"] = Tenths(s.gameSeconds);
  j["stopReason"] = s.stopReason;
  j["wallSeconds"] = std::round(s.wallSeconds * 1000.0) / 1000.0;
  // With 600 game seconds in 8 wall seconds this gives 75.0; a zero wall time gives 0 instead of a
  // division by zero.
  j["simulatedSecondsPerWallSecond"] = s.wallSeconds > 0.0 ? Tenths(s.gameSeconds / s.wallSeconds) : 0.0;
  j["peakRssMb"] = Tenths(static_cast<double>(s.peakRssKb) / 1024.0);
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const RunRecord& r : s.runs) {
    nlohmann::ordered_json o;
    o["run"] = r.run;
    o["level"] = r.level;
    o["cubes"] = r.cubes;
    o["earned"] = r.earned;
    o["money"] = r.money;
    o["prestige"] = r.prestige;
    o["upgrades"] = r.upgrades;
    o["machines"] = r.machines;
    o["prestigeSpent"] = r.prestigeSpent;
    o["prestigeTaken"] = r.prestigeTaken;
    o["refills"] = r.refills;
    o["ended"] = r.ended;
    o["gameSeconds"] = Tenths(r.gameSeconds);
    list.push_back(std::move(o));
  }
  j["runList"] = std::move(list);
  return j.dump(2) + "\n";
}

}  // namespace cubedig::bot
