/*
 * Counts gameplay events towards skin missions and queues the skins they unlock until a popup can
 * announce them. An event reaches ProgressMission, which adds to the saved progress, unlocks the
 * linked skin once the goal is met and appends its ID to a comma-separated preference string.
 * Scene start, the end of a run and a length upgrade then ask the game manager to show what is
 * waiting. That string is the state shared with the popup, which takes IDs off its front.
 */
#include "game/skins/SkinMissionController.h"

#include <sstream>

#include "game/economy/OnboardingManager.h"
#include "game/flow/GameManager.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/inventory/InventoryManager.h"
#include "game/run/RunEvents.h"
#include "game/skins/MissionClock.h"
#include "game/skins/SaveKeys.h"

namespace cubedig {

std::string SkinMissionController::UnlockedItem() { return PlatformPrefs::GetString(SkinKeys::UnlockedItem, ""); }

void SkinMissionController::SetUnlockedItem(const std::string& value) {
  PlatformPrefs::SetString(SkinKeys::UnlockedItem, value);
}

std::vector<std::string> SkinMissionController::PendingUnlocks() {
  std::vector<std::string> ids;
  std::stringstream in(UnlockedItem());
  for (std::string id; std::getline(in, id, ',');)
    if (!id.empty()) ids.push_back(id);
  return ids;
}

std::string SkinMissionController::TakeUnlockedItem() {
  std::vector<std::string> ids = PendingUnlocks();
  if (ids.empty()) {
    // Text holding nothing but commas also yields no IDs, so it is wiped here rather than left
    // behind.
    SetUnlockedItem("");
    return {};
  }
  std::string rest;
  // Rejoins everything after the first ID: "A,B,C" leaves "B,C", with no comma before the first ID
  // kept.
  for (size_t i = 1; i < ids.size(); ++i) rest += (i > 1 ? "," : "") + ids[i];
  SetUnlockedItem(rest);
  return ids.front();
}

void SkinMissionController::AddUnlocked(const std::string& id) {
  const std::string now = UnlockedItem();
  // IDs are joined with a bare comma and no escaping, so an ID containing a comma would be read
  // back as two.
  SetUnlockedItem(now.empty() ? id : now + "," + id);
}

void SkinMissionController::Awake() {
  engine::Listen(RunEvents::Of(*this).missionProgress, *this,
                 [this](SkinMissionType type, int amount) { ProgressMission(type, amount); });
}

void SkinMissionController::Start() {
  RunEvents& run = RunEvents::Of(*this);
  engine::Listen(run.OnGameStart, *this, [] { SetUnlockedItem(""); });
  // The run's end brings the menu back: money met mid-run is shown there.
  engine::Listen(run.OnGameEnd, *this, [this] { AnnouncePending(); });
  // Must run before the announcement below, so that a skin unlocked by the new day is already
  // queued.
  CountDay();
  // A level finished in the previous scene (or a day just counted).
  AnnouncePending();
}

std::vector<SkinMissionRef> SkinMissionController::Offered() const {
  // A copy: the content's list is shared by every scene that is built.
  std::vector<SkinMissionRef> missions = AllMissions;
  // Dropped by position, not by ID: a mission added after the block-world one would be removed in
  // its place.
  if (!Preloader::MinecraftLevelConfig.IsEnabled && !missions.empty()) missions.pop_back();
  return missions;
}

void SkinMissionController::ProgressMission(SkinMissionType missionType, int amount) {
  if (!Preloader::ShopConfig.ShopMissions || Preloader::SkinsByRV.IsEnabled) return;
  if (OnboardingManager* onboarding = OnboardingManager::Instance(); onboarding && onboarding->IsOnboardingActive())
    return;
  InventoryManager* inventory = InventoryManager::Instance();
  // Collected over the loop so that the popup is requested once, after every skin from this event
  // has been queued.
  bool unlockedLength = false;
  for (const SkinMissionRef& mission : Offered()) {
    if (!mission || mission->MissionType != missionType) continue;
    const int progress = mission->AddProgress(amount);
    // Progress is saved before this test and may jump past the goal: 4 + 3 against a goal of 5
    // still passes.
    if (progress < mission->Goal || !mission->LinkedSkin || !inventory) continue;
    const Item& skin = *mission->LinkedSkin;
    if (!inventory->HasInventory(skin)) continue;
    inventory->UnlockItem(skin);
    AddUnlocked(skin.ID);
    unlockedLength = unlockedLength || missionType == SkinMissionType::UpgradeLength;
  }
  if (unlockedLength)
    if (GameManager* gm = GameManager::Instance()) gm->TryShowSkinUnlock();
}

const SkinMission* SkinMissionController::GetMission(const Item& item) const {
  // The raw pointer outlives the temporary list because AllMissions shares ownership; it is good
  // only while the mission stays there.
  for (const SkinMissionRef& mission : Offered())
    if (mission && mission->LinkedSkin && mission->LinkedSkin->ID == item.ID) return mission.get();
  return nullptr;
}

std::string SkinMissionController::GetText(const Item& item) const {
  const SkinMission* mission = GetMission(item);
  return mission ? mission->GetStatus() : std::string();
}

void SkinMissionController::CountDay() {
  const engine::WallClock& clock = engine().wallClock();
  const auto now = clock.Now();
  const int offset = clock.UtcOffsetMinutes();
  // A day counts once the local date has moved on; a stored time in the
  // future (a clock that was set back) counts nothing and is replaced.
  if (auto then = MissionClock::Parse(PlatformPrefs::GetString(SkinKeys::SkinMissionDate, ""), offset))
    if (*then <= now && MissionClock::LocalDaysBetween(*then, now, offset) > 0) ProgressMission(SkinMissionType::Days, 1);
  // Stored whether or not a day counted, so three days away add 1, and a day refused by
  // ProgressMission is used up.
  PlatformPrefs::SetString(SkinKeys::SkinMissionDate, MissionClock::Format(now));
}

void SkinMissionController::AnnouncePending() {
  if (PendingUnlocks().empty()) return;
  if (GameManager* gm = GameManager::Instance()) gm->TryShowSkinUnlock();
}

}  // namespace cubedig
