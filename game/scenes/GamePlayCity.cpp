/*
 * Adds the city to a gameplay scene in two parts: an after-level step that can load the city
 * scene, and a tab in the shop row. The step is registered before the row is looked at, so it
 * exists even when the shop has no tabs. The tab is built at a size taken from its neighbour,
 * given the data of the first building in the chosen pack, and then handed to the row.
 */
#include "game/scenes/GamePlayCity.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/city/CityBuilderButton.h"
#include "game/city/ElementsDataHolder.h"
#include "game/economy/ShopArt.h"
#include "game/economy/ShopButtonGroup.h"
#include "game/economy/ShopLayout.h"
#include "game/foundation/Preloader.h"
#include "game/foundation/SceneNames.h"
#include "game/localization/Translator.h"
#include "game/run/AfterLevel.h"
#include "game/scenes/CityBuilderScene.h"
#include "game/scenes/SceneKit.h"

namespace cubedig {

using engine::Color;
using engine::Vec2;
using SceneKit::Node;

GamePlayCity BuildGamePlayCity(engine::Scene& scene, ShopMenu& shop) {
  engine::Engine& e = scene.engine();
  GamePlayCity out;
  // The switch is read each time the step runs, not when it is added. False means nothing was
  // loaded; true means the city scene has been asked for. The engine is captured by reference, so
  // it must outlive the step.
  AfterLevel::Of(scene).Add(AfterLevel::kCity, SceneNames::CityBuilder, [&e] {
    if (!Preloader::CityBuilderConfig.IsEnabled) return false;
    e.LoadScene(SceneNames::CityBuilder);
    return true;
  });

  // Without a tab row the result carries a null button, which the caller has to expect.
  if (!shop.tabs) return out;
  // Over the skins tab, sized as the row's tabs: within the row's width, so
  // that it stays on screen when the menu changes sides.
  engine::Transform& row = shop.tabs->transform();
  auto* other = shop.tabs->UpgradesButton.Get();
  // Scales the whole tab from the neighbour's hidden height, with 96 as the base. A neighbour 144
  // high gives 1.5, so the hidden size becomes 405 by 144 and the showing size 495 by 174. With no
  // upgrades button the scale is 1.
  const float unit = other ? other->HiddinSize.y / 96.0f : 1.0f;
  const Vec2 hidden{270 * unit, 96 * unit}, showing{330 * unit, 116 * unit};
  engine::GameObject& go = Node(e, "CityBuilderButton", row, {0, 0}, {0, 0}, {0, 0}, {0, 130 * unit}, hidden);
  auto& img = go.AddComponent<engine::Image>();
  // Drawn at the larger showing size although the node starts at the hidden one.
  img.SetSprite(ShopArt::Panel(static_cast<int>(showing.x), static_cast<int>(showing.y), 40 * unit,
                               Color::FromBytes(90, 200, 120), Color::FromBytes(40, 150, 90),
                               Color::FromBytes(255, 255, 255, 150), 3));
  go.SetTag("Button");
  auto& button = go.AddComponent<engine::Button>();
  button.SetTargetGraphic(&img);
  auto& tab = go.AddComponent<CityBuilderButton>();
  tab.HiddinSize = hidden;
  tab.ShowingSize = showing;
  engine::GameObject& icon = Node(e, "Icon", go.transform(), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {56 * unit, 0},
                                  {70 * unit, 70 * unit});
  auto& iconImg = icon.AddComponent<engine::Image>();
  iconImg.SetSprite(ShopArt::Icon("Gem"));
  iconImg.preserveAspect = true;
  // The icon lies over the tab, so it must not catch the presses meant for the button.
  iconImg.raycastTarget = false;
  engine::Label& label = SceneKit::Text(e, go.transform(), "Label", "", 32 * unit, engine::TextAlignment::Center,
                                        Color::White(), {0, 0}, {1, 1}, {100 * unit, 0}, {-12 * unit, 0});
  label.SetBold(true);
  Translator::Show(label, "City_Button");
  engine::GameObject& badge = Node(e, "Notification", go.transform(), {1, 1}, {1, 1}, {0.5f, 0.5f},
                                   {-8 * unit, -8 * unit}, {36 * unit, 36 * unit});
  auto& dot = badge.AddComponent<engine::Image>();
  dot.SetSprite(ShopArt::Panel(static_cast<int>(36 * unit), static_cast<int>(36 * unit), 18 * unit,
                               Color::FromBytes(255, 80, 80), Color::FromBytes(220, 30, 40), Color::White(), 2));
  dot.raycastTarget = false;
  badge.SetActive(false);
  tab.Notification = &badge;
  if (auto packs = CityContent(); packs && !packs->packs[0].empty()) {
    const auto& list = packs->packs[CityPacks::PackFor(Preloader::CityBuilderBalanceConfig.BalanceOption)];
    const CityBuildingEntry& first = list.front();
    // The tab gets its own copy of the entry's fields; the clock is only pointed to and stays the
    // engine's.
    auto data = std::make_shared<CityBuildingElementData>();
    data->ID = first.ID;
    data->Model = first.Model;
    data->UnlockLevel = first.UnlockLevel;
    data->UnlockPrice = first.UnlockPrice;
    data->GiveGems = first.GiveGems;
    data->GainPerMinute = first.GainPerMinute;
    data->clock = &e.wallClock();
    tab.FirstBuildingData = std::move(data);
  }
  // Capturing the tab by reference works because button and tab sit on the same game object.
  button.onClick.AddListener([&tab] { tab.OnCLick(); });
  shop.tabs->CityBuilderButton = &button;
  // Hidden until its start decides; a scene without the city never sees it.
  if (!Preloader::CityBuilderConfig.IsEnabled) go.SetActive(false);
  out.button = &tab;
  return out;
}

}  // namespace cubedig
