#pragma once
// One palette on offer in the palette popup: bought once with money, shown
// in the colour row when tapped afterwards. A palette the player cannot
// afford shows the video badge; the badge is decoration only, a tap on such
// a palette shows it, as the game's video offers grant at once.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/drawing/PaletteScriptable.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace cubedig {

class PreSetColorController;

class PaletteSelectButton : public engine::Component {
 public:
  PaletteRef palette;
  int PaletteID = 0;
  int price = 1000;
  bool isRV = false;
  engine::Ref<engine::GameObject> RVIcon;
  engine::Ref<engine::Button> PurchaseBtn;
  engine::Ref<PreSetColorController> colorController;

  void Start() override;
  void OnButtonClicked();

  bool IsBought() const;

 private:
  void ShowVideoOffer();
  void OnPalettePurchased(bool withRV);
};

}  // namespace cubedig
