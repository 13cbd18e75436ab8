/*
 * Turns what falls into the trigger into earnings and a visible coin. OnTriggerEnter picks a coin
 * kind, EarnCoin books its value, and ShowCoin borrows a pooled body that ReturnCoin parks again
 * after kCoinLife. OnGameStart rebuilds the multiplier from 1 for each run and again after a duel
 * upgrade or a shop purchase, so anything AugmentMultiplier added before that is dropped. Start
 * has to fill the pools before a coin can be shown.
 */
#include "game/excavator/Sell.h"

#include <cmath>
#include <limits>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/WorldLabel.h"
#include "engine/ui/Label.h"
#include "game/inventory/Balances.h"
#include "game/inventory/InventoryManager.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/foundation/TextExtension.h"
#include "game/level/Progress.h"
#include "game/run/FeatureSlots.h"
#include "game/run/RunEvents.h"
#include "game/run/RunModes.h"
#include "game/run/RunState.h"
#include "game/excavator/SaveKeys.h"

namespace cubedig {

namespace {

constexpr const char* kFirstTimeRVKey = ExcavatorKeys::SellFirstTimeRV;
// Where a coin waits in its pool, far outside the view.
const engine::Vec3 kParked{-30.0f, 0.0f, 0.0f};

void SetLabel(engine::GameObject& go, const std::string& text) {
  if (auto* label = go.GetComponentInChildren<engine::Label>(true)) label->SetText(text);
  else if (auto* world = go.GetComponentInChildren<engine::WorldLabel>(true)) world->text = text;
}

}  // namespace

Sell* Sell::PlayerSell(engine::Engine& e) {
  Sell* first = nullptr;
  for (Sell* sell : e.FindObjectsOfType<Sell>(true)) {
    if (sell->IsPlayer) return sell;
    if (!first) first = sell;
  }
  return first;
}

bool Sell::InDuel() const { return RunState::Of(*this).IsDuelMode; }

int Sell::MultiplierItems() const { return InventoryManager::CountOf(MultiplierUpgrade.get()); }

// Pool must keep this same mapping, since Start files each coin built from Template(kind) under
// Pool(kind). A kind outside 1 to 5 lands on the last entry in both.
const engine::Prefab& Sell::Template(int kind) const {
  switch (kind) {
    case 1: return _quater;
    case 2: return _half;
    case 3: return _one;
    case 4: return _three;
    case 5: return _five;
    default: return _twenty;
  }
}

std::vector<engine::Ref<engine::Rigidbody2D>>& Sell::Pool(int kind) {
  switch (kind) {
    case 1: return _quaterL;
    case 2: return _halfL;
    case 3: return _oneL;
    case 4: return _threeL;
    case 5: return _fiveL;
    default: return _twentyL;
  }
}

void Sell::Start() {
  if (engine::GameObject* rv = _MultiplierRV.Get()) rv->SetActive(false);
  engine::GameObject& holder = engine().CreateGameObject("Coins");
  CoinParent = holder;
  for (int i = 0; i < kPoolSize; ++i)
    for (int kind = 1; kind <= 6; ++kind) {
      const engine::Prefab& prefab = Template(kind);
      // A kind without a builder leaves its pool empty: its sales still earn, but ShowCoin finds
      // no coin to show.
      if (!prefab.build) continue;
      engine::GameObject& coin = engine().Instantiate(prefab, kParked, engine::Quat(1, 0, 0, 0), &holder.transform());
      auto* body = coin.GetComponent<engine::Rigidbody2D>();
      if (!body) continue;
      // Physics off doubles as the "free" mark that ShowCoin looks for, so a waiting coin must
      // stay unsimulated.
      body->SetSimulated(false);
      Pool(kind).push_back(body);
    }

  RunEvents& run = RunEvents::Of(*this);
  engine::Listen(run.OnGameStart, *this, [this] { OnGameStart(); });
  engine::Listen(run.OnGameEnd, *this, [this] { OnGameEnd(); });
  if (engine::GameObject* shown = _MultiplierObject.Get()) shown->SetActive(false);

  if (InDuel()) {
    // The event names the side that upgraded, and the other side's zone ignores it.
    engine::Listen(RunModes::Of(*this).duelUpgraded, *this, [this](bool side) {
      if (side == IsPlayer) OnGameStart();
    });
  } else if (Preloader::ShopConfig.UpgradeShop) {
    if (InventoryManager* inventory = InventoryManager::Instance()) {
      // Kept so that OnDestroy unsubscribes from the same inventory; the callback captures this
      // and must not outlive the zone.
      inventory_ = inventory;
      inventory->OnItemPurchased.Subscribe([this] { OnGameStart(); }, this);
    }
  }
  OnGameStart();
}

void Sell::OnDestroy() {
  if (auto* inventory = static_cast<InventoryManager*>(inventory_.Get())) inventory->OnItemPurchased.UnsubscribeOwner(this);
}

void Sell::ShowMultiplier() {
  engine::GameObject* shown = _MultiplierObject.Get();
  if (chosenMultiplier > 1.0f) {
    if (shown) shown->SetActive(true);
    if (engine::Label* label = _MultiplierText.Get()) label->SetText("X" + TextExtension::ShortestFloat(chosenMultiplier));
    // Doubled here as a pop; Update then eases it back to 1.
    if (engine::GameObject* anim = _MultiplierAnim.Get()) anim->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
  } else if (shown) {
    shown->SetActive(false);
  }
}

// The factors multiply. With the start boost and two multiplier items outside a duel, the result
// is 3 * (1 + 0.1 * 2) = 3.6. In a duel the side's upgrade level takes the place of the items.
void Sell::OnGameStart() {
  chosenMultiplier = 1.0f;
  if (Preloader::ABTestConfig.RVStartBoost && RunState::Of(*this).BoostLevel) chosenMultiplier *= 3.0f;
  if (InDuel()) {
    chosenMultiplier *= static_cast<float>(RunModes::Of(*this).DuelLevel(IsPlayer, DuelUpgradeTypes::Multiplier));
  } else if (int n = MultiplierItems(); n > 0) {
    chosenMultiplier *= static_cast<float>(1.0 + 0.1 * n);
  }
  ShowMultiplier();
  // The counter takes a whole number, so 3.6 is passed as 3.
  if (auto* counter = SlotAs<TransitionCounter>(_transitionMachine))
    counter->SetMultiplier(static_cast<int>(chosenMultiplier));
  if (Preloader::ABTestConfig.MultiplierButton && gameObject().activeInHierarchy()) {
    // This method can run several times in a run, so the earlier routine is stopped first;
    // otherwise two would drive the same button and label.
    if (rvRoutine_.Valid()) StopCoroutine(rvRoutine_);
    rvRoutine_ = StartCoroutine(RVRoutine());
  }
  if (engine::GameObject* fx = _MultiplierFX.Get()) fx->SetActive(false);
}

// The start boost and the duel level end with the run, while the bonus from owned items stays.
void Sell::OnGameEnd() {
  chosenMultiplier = 1.0f;
  if (int n = MultiplierItems(); n > 0) chosenMultiplier *= static_cast<float>(1.0 + 0.1 * n);
  ShowMultiplier();
}

void Sell::Update() {
  if (engine::GameObject* anim = _MultiplierAnim.Get()) {
    engine::Transform& t = anim->transform();
    // Each frame closes a share of the remaining gap: at 0.02 s a scale of 2.0 becomes 1.98, so
    // the shrink slows as it nears 1.
    t.SetLocalScale(engine::Vector::Lerp(t.localScale(), engine::Vec3(1.0f), time().DeltaTime()));
  }
}

void Sell::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& cube = other.gameObject();
  if (cube.CompareTag("Player")) {
    cube.SetActive(false);
    EarnCoin(random().Range(1, 6));
    if (Preloader::RailDigging.IsEnabled)
      cube.transform().SetLocalPosition(cube.transform().localPosition() + engine::Vec3(0.0f, -2.0f, 1.0f));
  } else if (cube.CompareTag("GemCollected")) {
    cube.SetActive(false);
    for (engine::Transform* child : cube.transform().children())
      if (child->gameObject().name() == "Gem(Clone)") {
        child->gameObject().SetActive(false);
        // The gem is detached from the cube, which alters the child list being walked, so the loop
        // ends right after.
        child->SetParent(nullptr);
        break;
      }
    EarnCoin(kGemKind);
  }
}

void Sell::EarnCoin(int kind) {
  if (kind < 1 || kind > 6) return;
  // Gems bypass deltaMoney and go straight to the balances. A multiplier of 0 pays one gem and no
  // money; any other value pays that much money, plus a gem only when the city builder is enabled.
  if (kind == kGemKind) {
    const float gemValue = Preloader::WallGemsConfig.GemsValueMultiplier;
    const bool addGem = gemValue == 0.0f || Preloader::CityBuilderConfig.IsEnabled;
    if (gemValue != 0.0f) Balances::AddMoney(scene(), gemValue);
    if (addGem) Balances::AddGems(scene(), 1);
  } else {
    // For kind 4 with a run multiplier of 1.2 and X at 2, v is 1.2 * 3 * 2 = 7.2: deltaMoney grows
    // by 7.2 and the missions receive 7.
    const float v = chosenMultiplier * values[static_cast<size_t>(kind - 1)] * X;
    RunEvents& run = RunEvents::Of(*this);
    // The duel keeps both sides' earnings; the skin missions count the player's.
    if (InDuel()) run.moneyEarned.Invoke(IsPlayer, v);
    run.missionProgress.Invoke(SkinMissionType::Money, static_cast<int>(v));
    deltaMoney += v;
    if (auto* counter = SlotAs<TransitionCounter>(_transitionMachine)) counter->Record(v);
  }
  if (chosenMultiplier > 1.0f)
    if (engine::GameObject* anim = _MultiplierAnim.Get()) anim->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
  ShowCoin(kind);
}

void Sell::ShowCoin(int kind) {
  engine::Rigidbody2D* coin = nullptr;
  for (const auto& ref : Pool(kind))
    if (engine::Rigidbody2D* body = ref.Get(); body && !body->simulated()) {
      coin = body;
      break;
    }
  // With all coins of the kind in flight nothing is shown; the money has already been booked by
  // EarnCoin.
  if (!coin) return;
  if (kind == kGemKind) {
    const float gemValue = Preloader::WallGemsConfig.GemsValueMultiplier;
    const bool showValue = gemValue == 0.0f || Preloader::CityBuilderConfig.IsEnabled;
    SetLabel(coin->gameObject(), showValue ? std::to_string(static_cast<int>(gemValue)) : std::string());
  }
  const engine::Vec3 origin = _spawnPoint ? _spawnPoint->position() : transform().position();
  // The same r sets the offset and the sideways speed, so a coin that starts 0.1 to one side also
  // drifts that way at 0.4.
  const float r = random().Range(-0.2f, 0.2f);
  coin->transform().SetPosition(origin + engine::Vec3(r, 0.0f, 0.0f));
  coin->SetSimulated(true);
  // A small hop out of the zone, so the coins spill and bounce instead of
  // dropping straight down.
  coin->SetVelocity2D({r * 4.0f, 3.0f});
  StartCoroutine(ReturnCoin(coin));
}

// Holds a Ref, not a pointer, because the coin may be destroyed during the wait.
engine::Routine Sell::ReturnCoin(engine::Ref<engine::Rigidbody2D> coin) {
  co_await engine::Wait::Seconds(kCoinLife);
  if (engine::Rigidbody2D* body = coin.Get()) {
    body->transform().SetPosition(kParked);
    body->SetSimulated(false);
  }
}

void Sell::SetMultyplyer(float value) {
  X = value;
  if (engine::GameObject* text = _XText.Get()) {
    text->SetActive(true);
    if (!text->transform().children().empty())
      SetLabel(text->transform().children().front()->gameObject(), "x" + TextExtension::ShortestFloat(value));
  }
}

// Clears the run's earnings along with X, so deltaMoney has to be read before this call.
void Sell::ResetMultyplyer() {
  X = 1.0f;
  if (engine::GameObject* text = _XText.Get()) text->SetActive(false);
  deltaMoney = 0.0f;
}

void Sell::AugmentMultiplier(int a) {
  chosenMultiplier *= static_cast<float>(a);
  ShowMultiplier();
}

// Stored inverted: a missing key or 0 means the first offer is still open, and 1 means it has been
// used.
bool Sell::FirstTimeRVBoost() const { return PlatformPrefs::GetInt(kFirstTimeRVKey, 0) == 0; }
void Sell::SetFirstTimeRVBoost(bool value) { PlatformPrefs::SetInt(kFirstTimeRVKey, value ? 0 : 1); }

engine::Routine Sell::RVRoutine() {
  co_await engine::Wait::Until([] {
    // Progress may not exist yet; that counts as not having reached 20.
    Progress* progress = Progress::Instance();
    return progress && progress->Pr() >= 20;
  });
  if (engine::GameObject* rv = _MultiplierRV.Get()) rv->SetActive(true);
  if (engine::GameObject* video = _VideoImage.Get()) video->SetActive(!FirstTimeRVBoost());
  // A run without a multiplier gets the larger offer. With 10.5 earned, a factor of 3 gives 31.5,
  // shown as "+32".
  RVmultiplier = chosenMultiplier <= 1.0f ? 3 : 2;
  // Loops until the routine is stopped, so the label follows deltaMoney as more cubes sell.
  for (;;) {
    if (engine::Label* label = _MultiplierRVText.Get())
      label->SetText("+" + std::to_string(static_cast<long long>(std::ceil(static_cast<double>(deltaMoney) * RVmultiplier))));
    co_await engine::Wait::Frame();
  }
}

void Sell::OnClickRV() {
  if (engine::GameObject* rv = _MultiplierRV.Get()) rv->SetActive(false);
  // Must stay the same formula as the label in RVRoutine, so that the sum paid is the sum shown.
  // It comes on top of deltaMoney, which is left untouched.
  const double bonus = std::ceil(static_cast<double>(deltaMoney) * RVmultiplier);
  if (InventoryManager* inventory = InventoryManager::Instance()) inventory->AddMoney(static_cast<float>(bonus));
  if (engine::GameObject* fx = _MultiplierFX.Get()) {
    // Switched off first so that an effect still active from an earlier click starts again.
    fx->SetActive(false);
    fx->SetActive(true);
  }
  RunEvents::Of(*this).hapticRequested.Invoke(HapticType::Big);
  if (FirstTimeRVBoost()) SetFirstTimeRVBoost(false);
}

}  // namespace cubedig
