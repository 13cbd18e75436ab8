#pragma once
// The skin missions of a gameplay scene: the plain game reports what it
// counts (a level finished, an arm-length level gained, money sold, a new
// day played) on RunEvents::missionProgress, and a mission that reaches its
// goal unlocks its skin for free. The unlock waits in "Unlocked_Item" for
// its announcement: a length upgrade is announced at once, the others when
// the player is back on the menu (the next scene after a finished level,
// or the end of the run), since they are met mid-run. A run starting
// forgets what was not announced; the skin stays unlocked.
//
// Nothing counts while the missions are off (ShopConfig.ShopMissions),
// while the onboarding runs, or while skins come from videos (SkinsByRV).

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/foundation/SingletonMB.h"
#include "game/inventory/Item.h"
#include "game/run/SkinMissionType.h"
#include "game/skins/SkinMission.h"

namespace cubedig {

class SkinMissionController : public SingletonMB<SkinMissionController> {
 public:
  // Every mission of the content in its fixed order; the controller never
  // changes it (the last one is left out of `Offered` without the
  // block-world first level).
  std::vector<SkinMissionRef> AllMissions;

  // The saved text of unlocked, unannounced skins (ids, comma separated).
  static std::string UnlockedItem();
  static void SetUnlockedItem(const std::string& value);
  static std::vector<std::string> PendingUnlocks();
  // The first unannounced skin's id, removed from the list; empty when none.
  static std::string TakeUnlockedItem();

  void Awake() override;
  void Start() override;

  void ProgressMission(SkinMissionType missionType, int amount);
  // The missions this game offers, in list order.
  std::vector<SkinMissionRef> Offered() const;
  // The first offered mission that unlocks `item`, or null.
  const SkinMission* GetMission(const Item& item) const;
  // That mission's status line, or empty.
  std::string GetText(const Item& item) const;

 private:
  void CountDay();
  // Hands the unannounced skins to the game manager's popup.
  void AnnouncePending();
  static void AddUnlocked(const std::string& id);
};

}  // namespace cubedig
