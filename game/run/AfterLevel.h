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
#include <memory>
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

  // The same for the steps ordered after `order`: a step that shows
  // something and then comes back goes on with the rest this way.
  std::string RunAfter(int order) const {
    for (const Step& step : steps_)
      if (step.order > order && step.go && step.go()) return step.name;
    return {};
  }

  // Stops that come back, on the classic result panel's way to the next
  // level: `hold(next)` returns false when it does not apply, or keeps
  // `next` and calls it once when it is done. RunHolds passes `next` through
  // every hold that applies, in order, and then calls it.
  using Hold = std::function<bool(std::function<void()> next)>;
  void AddHold(int order, std::string name, Hold hold) {
    HoldStep step{order, std::move(name), std::move(hold)};
    auto at = std::upper_bound(holds_.begin(), holds_.end(), step.order,
                               [](int o, const HoldStep& s) { return o < s.order; });
    holds_.insert(at, std::move(step));
  }
  void RunHolds(std::function<void()> next) const {
    RunHoldsFrom(0, std::make_shared<std::vector<HoldStep>>(holds_), std::move(next));
  }

 private:
  struct Step {
    int order;
    std::string name;
    std::function<bool()> go;
  };
  struct HoldStep {
    int order;
    std::string name;
    Hold hold;
  };
  // The holds are copied for one pass: the scene (and this service) may be
  // gone by the time a hold comes back.
  static void RunHoldsFrom(size_t i, std::shared_ptr<std::vector<HoldStep>> holds, std::function<void()> next) {
    for (; i < holds->size(); ++i) {
      const Hold& hold = (*holds)[i].hold;
      if (hold && hold([i, holds, next] { RunHoldsFrom(i + 1, holds, next); })) return;
    }
    if (next) next();
  }
  std::vector<Step> steps_;
  std::vector<HoldStep> holds_;
};

}  // namespace cubedig
