#pragma once
// What a scenario or the bot may read of a run: the scene, the banked
// values of the save store and the live fields of the run's single
// managers. Reading never changes the game.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/script/ScriptCommand.h"

namespace engine {
class Engine;
}

namespace cubedig::script {

struct RunState {
  std::string scene;
  // Banked, from the save store: valid in every scene.
  int level = 0;
  int money = 0;
  int prestige = 0;
  int Long = 0, Oil = 0, Power = 0, Size = 0;
  // Live, from the run's managers: absent outside a gameplay scene.
  std::optional<int> earnings;
  std::optional<double> progress;
  std::optional<int> count;
  std::optional<int> maxCount;
  std::optional<double> fuel;
  std::optional<double> maxFuel;
  std::optional<bool> canMove;
  std::optional<bool> finised;
  std::optional<bool> windowActive;
  // The out-of-fuel timing game while it runs: shots hit so far, and how
  // far the pointer is outside the target (negative: inside it).
  std::optional<int> miniGameHits;
  std::optional<double> miniGameGap;
  // The game's time scale (0 while paused or frozen by the cheat panel).
  double timeScale = 1.0;
  // Cameras drawing now (active and enabled), in every loaded scene.
  int cameras = 0;
  // The gameplay interface's overall opacity (UIManager's `AllUI`).
  std::optional<double> uiAlpha;
};

RunState ReadRunState(engine::Engine& engine);

// One JSON object, fields in a fixed order; absent values are null.
std::string ToJson(const RunState& state);

// The names `expect state` accepts, in the JSON's order.
const std::vector<std::string>& StateFieldNames();
// The type a field compares as (booleans compare as 0 and 1).
std::optional<ValueType> StateFieldType(std::string_view field);
// A field's value, or nothing when the field is absent right now.
std::optional<Literal> StateField(const RunState& state, std::string_view field);

}  // namespace cubedig::script
