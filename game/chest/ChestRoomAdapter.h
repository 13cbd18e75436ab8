#pragma once
// The chest room itself: a full-screen panel that survives scene loads and
// is shown by the keys manager with a continuation. Each visit draws eight
// rewards plus the best one and shuffles them; every opened chest takes the
// next. With chests left and no key lit, "more keys" lights a fresh set
// (any number of times, no video) and "no thanks" (1.5 s later) leaves.
// Leaving, or the last chest opening, closes the room and runs the
// continuation exactly once.
//
// The room keeps nothing of the scene it was made in: the sounds, the
// vibration and the main canvases are those of the scene showing it.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "game/chest/RewardInfo.h"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine

namespace cubedig {

class ChestRoomRewardsController;
class ChestRoomView;

class ChestRoomAdapter : public engine::Component {
 public:
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kNoThanksDelay = 1.5f;
  static constexpr float kBigGemSoundDelay = 0.1f;

  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<ChestRoomView> chestRoomView;
  engine::Ref<ChestRoomRewardsController> rewards;
  engine::Ref<engine::Button> rvButton;
  engine::Ref<engine::Button> noThanksButton;
  RewardInfo defaultBestReward;
  engine::AudioClipPtr bigGemSound;
  RewardInfo _bestReward;
  std::function<void()> _callback;
  std::vector<RewardInfo> _rewardsLeft;

  // The room made first; later copies remove themselves.
  static ChestRoomAdapter* Kept();

  void Awake() override;
  void OnDestroy() override;
  // Controller: the arrows choose a chest and Action opens it; with the
  // buttons up, Action or X takes more keys and Back leaves.
  void Update() override;

  void Show(std::function<void()> onClose);
  void Hide();
  bool IsShown() const { return shown_; }
  void OnRVClicked();
  void OnNoThanksClicked();
  // The reward the next opened chest holds (the first left); Cash 0 when
  // none is left.
  RewardInfo NextReward() const;
  void CollectReward();
  void ShowButtons();
  void HideButtons();
  void PlayFeedback(const engine::AudioClipPtr& clip);

 private:
  engine::Routine FadeIn();
  engine::Routine NoThanksLater();
  engine::Routine BigGemSoundLater();
  engine::RoutineHandle fade_, noThanks_;
  bool shown_ = false;
  int focus_ = 0;
  int64_t shownFrame_ = -1;
};

}  // namespace cubedig
