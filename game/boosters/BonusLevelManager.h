#pragma once
// The bonus level. Every few runs a run earns an offer; when that run's
// tank runs dry, the offer comes up before the timing game. Accepted, the
// run ends at once and the next run is played on the bonus picture with
// the boosted machine, where every cube a drone digs also pays. Declined,
// the run goes on to the timing game as if no offer had come.

#include <cstdint>

#include "engine/core/Engine.h"
#include "game/foundation/SingletonMB.h"

namespace engine {
class Image;
}

namespace cubedig {

class BonusLevelManager : public SingletonMB<BonusLevelManager> {
 public:
  engine::Ref<engine::GameObject> _RVIcon;
  engine::Ref<engine::GameObject> _noThanksButton;
  engine::Ref<engine::Image> _bonusLevelIcon;
  // The offer itself (the game manager's bonus-level panel) and the
  // timing game it stands in front of.
  engine::Ref<engine::GameObject> offerPanel;
  engine::Ref<engine::GameObject> timingGame;
  int m_BonusLevelReturnId = -1;
  bool CanShowBonusLevelRV = false;

  void Start() override;
  // A controller takes the offer with Action and declines with Back.
  void Update() override;

  bool IsBonusLevelActive() const;
  int GamesSinceLastBonusLevel() const;
  int NumberBonusLevelActivated() const;
  bool OfferShown() const;

  void OnRVClicked();
  void OnNoThanks();

  // What a run start adds to the count: 1 with less than a third of the
  // tank, else 2.
  static int RunWeight(float fuel, float maxFuel) { return fuel < maxFuel / 3.0f ? 1 : 2; }

 private:
  void OnGameStarted();
  void OnGameEnded();
  void OnTankEmpty();
  void Publish();
  bool enabled_ = false;
  bool timingGameHidden_ = false;
  int64_t openedFrame_ = -1;
};

}  // namespace cubedig
