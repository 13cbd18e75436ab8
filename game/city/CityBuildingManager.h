#pragma once
// The city scene's manager: the balances as the city sees them, the
// selection of a building (a tap is a press and a release on the same
// building without a drag between), the boost of every building's yield and
// its announcements, and a few debug operations.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Sprite.h"
#include "game/city/SaveKeys.h"
#include "game/foundation/SingletonMB.h"

namespace engine {
class RectTransform;
}

namespace cubedig {

class CityBuildingElementHandler;
class CityRewardBurst;
class GameplayAudio;
class UIAudio;

class CityBuildingManager : public SingletonMB<CityBuildingManager> {
 public:
  using TimePoint = engine::WallClock::TimePoint;

  static constexpr float MULTIPLY_DURATION_MINUTES = 5.0f;
  static constexpr int MULTIPLY_VALUE = 3;
  static constexpr const char* X2_RVTAKENDATE = CityKeys::BoostStart;
  // How far a ray from the camera looks for a building.
  static constexpr float kRayLength = 10000.0f;

  engine::Event<CityBuildingElementHandler*> OnElementSelected;
  engine::Event<bool> OnRVX2;
  engine::Event<> OnCollectGems;
  std::vector<engine::Ref<engine::GameObject>> Sounds;
  std::shared_ptr<engine::Sprite> GemSprite, CashSprite;
  uint32_t LayerMask = 0xFFFFFFFFu;
  engine::Ref<UIAudio> uiAudio;
  engine::Ref<GameplayAudio> gameplayAudio;
  // The flying icons of a collection and the counters they fly to.
  engine::Ref<CityRewardBurst> rewardAnimator;
  engine::Ref<engine::RectTransform> gemDestination, cashDestination;

  int Money() const;
  void SetMoney(int money);
  int Gems() const;
  // Raises OnCollectGems.
  void SetGems(int gems);
  void AddGems(long long amount);
  void AddMoney(long long amount);
  int CurrentLevel() const;
  void SetCurrentLevel(int level);
  bool SoundEnable() const;
  // The boost start, read once and kept.
  TimePoint LastX2CollectPref();
  void SetLastX2CollectPref(TimePoint t);

  void Awake() override;
  void Start() override;
  void Update() override;

  void Select(CityBuildingElementHandler* handler);
  bool IsX2Enable();
  void OnX2GenerationClicked();
  void Refresh();
  void DoHaptic();
  void DoLightHaptic();

  // Debug operations.
  void GiveMoney();
  void GiveGems();
  void AddLevel();
  void DoReset();

  TimePoint Now() const;
  // The building under a screen point (bottom-left origin), or null.
  CityBuildingElementHandler* HandlerAt(engine::Vec2 screenPoint) const;
  bool boostAnnounced() const { return _rvX2Enable; }

 private:
  void Taps();
  bool _rvX2Enable = false;
  engine::Ref<CityBuildingElementHandler> _currentClickedHandler;
  engine::Vec2 _screenStart{0.0f};
  std::optional<TimePoint> boostStart_;
};

}  // namespace cubedig
