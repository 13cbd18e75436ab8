#pragma once
// The end screen of a run in its three modes, with an offer and a refusal.
// Offers are granted directly when pressed.

#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "game/flow/GameManager.h"

namespace engine {
class CanvasGroup;
class Label;
}  // namespace engine

namespace cubedig {

class CountUpLabel;

class EndScreenView : public engine::Component {
 public:
  engine::Ref<engine::CanvasGroup> _group;
  std::function<void()> RVAction;
  std::function<void()> NoThanksAction;
  std::vector<engine::Ref<engine::GameObject>> _NoOilObjects;
  std::vector<engine::Ref<engine::GameObject>> _LevelCompleteObjects;
  std::vector<engine::Ref<engine::GameObject>> _LevelFailedObjects;
  engine::Ref<engine::Label> _earnedText;
  engine::Ref<engine::Label> _multiplyText;
  EndScreenMode _currentMode = EndScreenMode::NoOIl;
  // When set, the earnings count up on `_earnedText` instead of showing at
  // once (the figure is DeltaMoney either way).
  engine::Ref<CountUpLabel> _earnedCount;

  void Start() override;
  void OnDestroy() override;
  void ShowScreen(EndScreenMode mode, std::function<void()> rvAction, std::function<void()> noThanks);
  void OnRVClick();
  void OnNoThanksClick();
  void Hide();

 private:
  engine::Ref<engine::Component> hub_;
  engine::EventToken token_ = 0;
};

}  // namespace cubedig
