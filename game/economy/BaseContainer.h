#pragma once
// A horizontal list of purchase buttons (the machine list, the skin list):
// filled from its items, shown and hidden as a whole, and navigated with a
// game controller. Unlike the upgrade buttons the focus stops at both ends,
// and moving it scrolls the list along.

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "game/ui/NavigationRepeat.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "game/economy/BuyButton.h"
#include "game/inventory/Item.h"
#include "game/excavator/InputController.h"
#include "game/run/RunState.h"
#include "game/run/MessageCenter.h"
#include "game/foundation/SingletonMB.h"

namespace cubedig {

template <class T>
class BaseContainer : public SingletonMB<T> {
 public:
  static constexpr float kRepeatSeconds = 0.3f;
  static constexpr float kScrollStep = 0.1f;

  std::vector<ItemRef> DisplayItems;
  engine::Ref<engine::Button> backBtn;
  engine::Ref<engine::Button> eshopBtn;
  engine::Ref<engine::Transform> content;
  engine::Prefab buttonTemplate;
  engine::Event<> OnCloseClicked;
  engine::Ref<engine::ScrollRect> scroll;
  std::vector<engine::Ref<BuyButton>> buyButtons;
  int activeBtn = 0;
  bool delay = true;
  float timer = 0.0f;

  void Start() override {
    delay = true;
    timer = 0.0f;
    SetActiveBtn(0);
  }

  void Update() override {
    if (windowGuard_.Blocks(RunState::Of(*this).windowActive, this->time().FrameCount())) return;
    InputController* input = InputController::Instance();
    if (!input) return;
    if (input->Action())
      if (BuyButton* b = ActiveEntry()) b->OnClick();
    const float h = input->Horizontal();
    if (h == 0.0f) {
      delay = true;
      timer = 0.0f;
    } else {
      Move(h > 0.0f ? 1 : -1);
    }
    AdvanceNavigationRepeat(delay, timer, this->time().DeltaTime(), kRepeatSeconds);
    if (input->Left()) {
      delay = true;
      Move(-1);
    }
    if (input->Right()) {
      delay = true;
      Move(1);
    }
    if (input->Back() && backBtn && backBtn->gameObject().activeInHierarchy()) backBtn->Press();
    if (input->X() && eshopBtn && eshopBtn->gameObject().activeInHierarchy()) GoToEshop();
  }

  virtual void Fill() {
    for (const ItemRef& item : DisplayItems) {
      if (!item || !content) continue;
      engine::GameObject& go = this->engine().Instantiate(buttonTemplate, content.Get());
      BuyButton* b = go.GetComponent<BuyButton>();
      if (!b) continue;
      b->Fill(item, true, false);
      b->OnClicked.Subscribe([this] { OnClicked(); }, this);
      buyButtons.push_back(b);
    }
    SetActiveBtn(0);
    Hide();
  }
  virtual void Refresh() {}
  virtual void OnClicked() {}

  void Show() {
    Refresh();
    if (MessageCenter* hub = MessageCenter::Instance()) hub->OnShopShow.Invoke();
    this->gameObject().SetActive(true);
  }
  void Hide() { this->gameObject().SetActive(false); }
  void OnCloseClick() { OnCloseClicked.Invoke(); }

  void MoveScroll(bool right) {
    if (!scroll) return;
    const float now = scroll->horizontalNormalizedPosition();
    scroll->SetHorizontalNormalizedPosition(std::clamp(now + (right ? kScrollStep : -kScrollStep), 0.0f, 1.0f));
  }
  // The store of the console builds; there is none on this one.
  void GoToEshop() {}

  // Entries the player can reach: shown and enabled.
  int NumOfActiveBtns() const {
    return static_cast<int>(std::count_if(buyButtons.begin(), buyButtons.end(), [](const auto& b) {
      return b && b->enabled() && b->gameObject().activeSelf();
    }));
  }
  int ActiveBtn() const { return activeBtn; }
  void SetActiveBtn(int index) {
    activeBtn = index;
    ShowActiveIcon(activeBtn);
  }

  // The focused entry among the reachable ones (hidden entries, such as a
  // machine this build does not offer, are skipped); null when none is.
  BuyButton* ActiveEntry() const { return Reachable(activeBtn); }

  void ShowActiveIcon(int index) {
    for (auto& b : buyButtons)
      if (b) b->HideActiveIcon();
    if (BuyButton* b = Reachable(index)) b->ShowActiveIcon();
  }

  void OnDestroySpecific() override {
    for (auto& b : buyButtons)
      if (b) b->OnClicked.UnsubscribeOwner(this);
  }

 protected:
  WindowInputGuard windowGuard_;

  // The focus moves only when `delay` allows it, and stays within the
  // reachable entries.
  void Move(int step) {
    if (!delay) return;
    delay = false;
    const int count = NumOfActiveBtns();
    if (count == 0) return;
    const int next = std::clamp(activeBtn + step, 0, count - 1);
    const bool grew = next > activeBtn;
    SetActiveBtn(next);
    if (next < count - 1) MoveScroll(grew);
  }

  BuyButton* Reachable(int index) const {
    if (index < 0) return nullptr;
    int seen = 0;
    for (const auto& b : buyButtons) {
      if (!b || !b->enabled() || !b->gameObject().activeSelf()) continue;
      if (seen++ == index) return b.Get();
    }
    return nullptr;
  }
};

}  // namespace cubedig
