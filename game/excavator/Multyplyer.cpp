/*
 * Rolls one random bonus when the object starts, applies it straight to the seller, the balance,
 * the fuel gauge or the power event, and schedules the object's own destruction. The multiplier
 * and cash branches also write their result through SetText, which finds whichever kind of label
 * is present.
 */
#include "game/excavator/Multyplyer.h"

#include "engine/render/WorldLabel.h"
#include "engine/ui/Label.h"
#include "game/excavator/Oil.h"
#include "game/excavator/Sell.h"
#include "game/inventory/Balances.h"
#include "game/run/RunEvents.h"
#include "game/run/RunState.h"
#include "game/foundation/TextExtension.h"

namespace cubedig {

void Multyplyer::SetText(std::string text) {
  // Stored before the text is moved into a label, so LabelText() works even when no label is
  // found.
  text_ = text;
  engine::Component* target = _t.Get();
  if (auto* label = dynamic_cast<engine::Label*>(target)) label->SetText(std::move(text));
  else if (auto* world = dynamic_cast<engine::WorldLabel*>(target)) world->text = std::move(text);
  else if (auto* child = GetComponentInChildren<engine::WorldLabel>(true)) child->text = std::move(text);
}

void Multyplyer::Start() {
  // The flags are tested in order and only the first one set takes effect.
  if (_isX) {
    const int r = random().Range(2, 10);
    // A roll of 3 gives a multiplier of 1.3.
    const float value = static_cast<float>(1.0 + r / 10.0);
    if (Sell* sell = Sell::PlayerSell(engine())) sell->SetMultyplyer(value);
    SetText("x" + TextExtension::ShortestFloat(value));
  } else if (_isCash) {
    // Rolled in tens, so the amount is always a round figure: 12 gives 120.
    const int amount = 10 * random().Range(10, 50);
    Balances::AddMoney(scene(), static_cast<float>(amount));
    SetText(std::to_string(amount) + "$");
  } else if (_isOil) {
    const int fuel = random().Range(5, 15);
    if (Oil* oil = RunState::Of(*this).currentOilUI.Get()) oil->AddOil(fuel);
  } else if (_isPower) {
    const int seconds = random().Range(5, 20);
    RunEvents::Of(*this).powerPickup.Invoke(static_cast<float>(seconds));
  }
  engine().Destroy(&gameObject(), kLifetime);
}

}  // namespace cubedig
