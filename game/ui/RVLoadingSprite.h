#pragma once
// The short lock of a video-offer button. Every press (and every time the
// button is shown) locks the button for a tenth of a second and then marks
// the offer ready again: a second press inside that window restarts the
// wait instead of stacking another one, so a double click is one claim.

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace cubedig {

class RVLoadingSprite : public engine::Component {
 public:
  static constexpr float kWaitSeconds = 0.1f;

  // A spinner picture kept for the look of the button; nothing shows it.
  std::shared_ptr<engine::Sprite> loadingSprite;
  engine::Ref<engine::Image> defaultImage;
  engine::Ref<engine::Button> buttonRV;
  bool handleInteractivity = true;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void PrepareCheckRV();
  void DoCheckRV();
  void OnRVReady(bool success);

  bool waiting() const { return waiting_; }
  bool subscribed() const { return _subscribed; }

 private:
  engine::Routine Wait();
  void Cancel();
  void FillIn();

  std::shared_ptr<engine::Sprite> _defaultSprite;
  engine::Color _defaultColor = engine::Color::White();
  bool captured_ = false;
  bool bound_ = false;
  bool _subscribed = false;
  bool waiting_ = false;
  bool restoreInteractable_ = true;
  engine::RoutineHandle pending_;
};

}  // namespace cubedig
