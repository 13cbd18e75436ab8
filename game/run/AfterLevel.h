#pragma once
// The one ordered "after the level" step: where the player goes once a
// finished level's result screen is done. Features register a step when
// their scene part is built; the first step that applies takes the player
// away and the rest are not asked. With no step registered, or none that
// applies, the next level of the plain game loads.
//
//   AfterLevel::Of(scene).Add(AfterLevel::kCity, "CityBuilder", [&e] {
//     if (!Preloader::CityBuilderConfig.IsEnabled) return false;
//     e.LoadScene(SceneNames::CityBuilder);
//     return true;
//   });
//
// The order is fixed here, not by which part was built first: the journey,
// then the chest room, the city and the drawing screen.

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace cubedig {

class AfterLevel final : public engine::SceneService {
 public:
  static constexpr int kJourney = 100;
  static constexpr int kChestRoom = 200;
  static constexpr int kCity = 300;
  static constexpr int kDrawing = 400;

  explicit AfterLevel(engine::Scene&) {}
  static AfterLevel& Of(const engine::Component& c) { return c.scene().Service<AfterLevel>(); }
  static AfterLevel& Of(engine::Scene& s) { return s.Service<AfterLevel>(); }

  // `go` moves the player on and returns true, or returns false when its
  // feature does not apply now. Steps of equal order keep their adding order.
  void Add(int order, std::string name, std::function<bool()> go) {
    Step step{order, std::move(name), std::move(go)};
    auto at = std::upper_bound(steps_.begin(), steps_.end(), step.order,
                               [](int o, const Step& s) { return o < s.order; });
    steps_.insert(at, std::move(step));
  }

  // Runs the steps in order until one applies; the name of the step that
  // applied, or empty when none did.
  std::string RunFirst() const {
    for (const Step& step : steps_)
      if (step.go && step.go()) return step.name;
    return {};
  }

 private:
  struct Step {
    int order;
    std::string name;
    std::function<bool()> go;
  };
  std::vector<Step> steps_;
};

}  // namespace cubedig
