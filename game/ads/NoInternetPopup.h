#pragma once
// The notice that the network is gone, for a build whose ads need it. It
// looks every 3 s while online and every second while offline; a drop is
// only shown once it has lasted a whole second. Its timers run on unscaled
// time, so a paused game does not freeze the notice. One per process; it
// survives scene loads.

#include <functional>

#include "engine/core/Engine.h"
#include "engine/platform/NetworkReachability.h"

namespace cubedig {

class NoInternetPopup : public engine::Component {
 public:
  static constexpr const char* kPanelName = "NoInternetPopUp";
  static constexpr float kOnlineSeconds = 3.0f;
  static constexpr float kOfflineSeconds = 1.0f;
  static constexpr float kConfirmSeconds = 1.0f;

  engine::Ref<engine::GameObject> panel;
  bool _internetOff = true;
  bool checking = false;

  // The platform's reachability; tests put their own answer here.
  static std::function<engine::NetworkReachability()>& Reachability();

  static NoInternetPopup* instance();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void LevelChanged();
  bool shown() const;

 private:
  engine::Routine Watch();
  engine::Routine Confirm();
  bool Reachable() const;
  void Show(bool on);
  bool duplicate_ = false;
};

}  // namespace cubedig
