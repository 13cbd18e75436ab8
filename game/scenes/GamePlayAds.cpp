/*
 * Builds the ad pieces of the scenes: two overlay windows as prefabs, the ad layer with its
 * components, and the video buttons beside the counters. BuildGamePlayAds calls BuildAdLayer and
 * then adds the rewarded-video handler and the buttons; a scene without counters can call
 * BuildAdLayer alone. Audience measurement and the rewarded-video handler come before the check of
 * AdLayer.IsEnabled, so they are there with the layer off too. The no-internet notice outlives its
 * scene and is found again through its instance.
 */
#include "game/scenes/GamePlayAds.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/Add30AD.h"
#include "game/ads/AddADManager.h"
#include "game/ads/AudienceMeasurement.h"
#include "game/ads/NoInternetPopup.h"
#include "game/ads/RewardedVideos.h"
#include "game/economy/ShopArt.h"
#include "game/excavator/Money.h"
#include "game/foundation/Preloader.h"
#include "game/prestige/PrestigePointsCounter.h"
#include "game/scenes/SceneKit.h"
#include "game/ui/ButtonWithIcon.h"
#include "game/ui/RewardedOffer.h"

namespace cubedig {
namespace {

using engine::Color;
using engine::TextAlignment;
using SceneKit::Fill;
using SceneKit::MenuButton;
using SceneKit::Node;
using SceneKit::Rgb;
using SceneKit::Stretch;
using SceneKit::TextKey;

// Over every scene's own interface.
constexpr int kOverlayOrder = 900;

// A video button beside a counter pill: left of it (`left`) or right of it.
engine::Button& VideoButton(engine::Engine& e, engine::Transform& pill, const std::string& name, bool left) {
  // The anchor sits on the pill's edge and the pivot on the button's side facing it, so the gap
  // stays 10 whatever the pill's width. On the left, edge 0 gives pivot 1 and offset -10, and the
  // button covers 74 to 10 before the pill; the right side mirrors this.
  const float edge = left ? 0.0f : 1.0f;
  engine::GameObject& go = Node(e, name, pill, {edge, 0.5f}, {edge, 0.5f}, {1.0f - edge, 0.5f},
                                {left ? -10.0f : 10.0f, 0}, {64, 64});
  auto& face = go.AddComponent<engine::Image>();
  face.SetSprite(ShopArt::Icon("Video"));
  face.preserveAspect = true;
  auto& button = go.AddComponent<engine::Button>();
  button.SetTargetGraphic(&face);
  return button;
}

// A screen-space canvas of its own: these survive the scene's canvases.
void MakeCanvas(engine::GameObject& root, int order) {
  root.AddComponent<engine::RectTransform>();
  auto& scaler = root.AddComponent<engine::CanvasScaler>();
  scaler.referenceResolution = {1920.0f, 1080.0f};
  // Halfway between following the width and following the height, so neither alone sets the scale
  // on screens of another shape than 1920 by 1080.
  scaler.matchWidthOrHeight = 0.5f;
  root.AddComponent<engine::Canvas>().sortingOrder = order;
}

}  // namespace

engine::Prefab EyeProtectionTemplate() {
  return {"EyeProtection", [](engine::GameObject& root) {
            engine::Engine& e = root.engine();
            MakeCanvas(root, kOverlayOrder);
            engine::GameObject& shade = Stretch(e, "Shade", root.transform());
            Fill(shade, Rgb(8, 20, 16, 200));
            engine::GameObject& card = Node(e, "Card", shade.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                            {0, 0}, {900, 520});
            card.AddComponent<engine::Image>().SetSprite(ShopArt::Panel(900, 520, 40.0f, Rgb(60, 150, 110),
                                                                        Rgb(24, 84, 60), Rgb(200, 255, 220, 150), 4.0f));
            TextKey(e, card.transform(), "Title", "EyeProtection_Title", 64, TextAlignment::Center, Rgb(255, 236, 150),
                    {0, 1}, {1, 1}, {40, -130}, {-40, -30})
                .SetBold(true);
            TextKey(e, card.transform(), "Text", "EyeProtection_Text", 36, TextAlignment::Center, Color::White(),
                    {0, 0.4f}, {1, 0.76f}, {60, 0}, {-60, 0})
                .SetWordWrapping(true);
            auto& ok = MenuButton(e, card.transform(), "EyeProtectionOk", "EyeProtection_Ok", {0, 45}, {360, 100},
                                  Rgb(94, 190, 70), Rgb(50, 120, 40), {0.5f, 0});
            ok.ShowActiveIcon();
            // The press hides the window without destroying it, so the same object can be shown
            // again. The weak reference makes a press after its end do nothing.
            engine::Ref<engine::GameObject> self(&root);
            ok.btn->onClick.AddListener([self] {
              if (self) self->SetActive(false);
            });
          }};
}

engine::Prefab NoInternetTemplate() {
  return {"NoInternetPopup", [](engine::GameObject& root) {
            engine::Engine& e = root.engine();
            // One step above the reminder's canvas, so the notice stays in view when both are
            // open.
            MakeCanvas(root, kOverlayOrder + 1);
            // A strip along the top: a notice, not a wall in front of the game.
            engine::GameObject& panel = Node(e, NoInternetPopup::kPanelName, root.transform(), {0.5f, 1}, {0.5f, 1},
                                             {0.5f, 1}, {0, -20}, {1100, 110});
            panel.AddComponent<engine::Image>().SetSprite(ShopArt::Panel(1100, 110, 30.0f, Rgb(200, 64, 64),
                                                                         Rgb(140, 30, 40), Rgb(255, 200, 200, 150), 3.0f));
            TextKey(e, panel.transform(), "Text", "NoInternetPopup", 36, TextAlignment::Center, Color::White(), {0, 0},
                    {1, 1}, {30, 0}, {-30, 0});
            // The component sits on the root while just the panel is hidden, so it stays active
            // and can bring the panel back.
            auto& popup = root.AddComponent<NoInternetPopup>();
            popup.panel = &panel;
            panel.SetActive(false);
          }};
}

AdLayerParts BuildAdLayer(engine::Engine& e, bool periodic) {
  AdLayerParts out;
  AudienceMeasurement::Start();
  if (!Preloader::AdLayer.IsEnabled) return out;
  engine::GameObject& go = e.CreateGameObject("AdLayer");
  out.openScreen = &go.AddComponent<AddADManager>();
  // Without `periodic` the pointer in the result stays null even with the layer on, so callers
  // must check it before use.
  if (periodic) {
    auto& every30 = go.AddComponent<Add30AD>();
    every30.open = Preloader::AdLayer.EyeProtection;
    every30.eyeProtectionTemplate = EyeProtectionTemplate();
    out.periodic = &every30;
  }
  // A scene built later finds the earlier scene's notice here and reuses it. Without this check,
  // another copy that survives scene changes would be added with every build.
  out.notice = NoInternetPopup::instance();
  if (!out.notice) {
    engine::GameObject& notice = e.Instantiate(NoInternetTemplate());
    e.DontDestroyOnLoad(notice);
    out.notice = notice.GetComponent<NoInternetPopup>();
  }
  return out;
}

GamePlayAds BuildGamePlayAds(engine::Engine& e, Money* money, PrestigePointsCounter* counter) {
  GamePlayAds out;
  out.layer = BuildAdLayer(e, true);
  out.videos = &e.CreateGameObject("RewardedVideos").AddComponent<RewardedVideos>();
  if (!Preloader::AdLayer.IsEnabled) return out;
  // Either counter may be null, and its button is then left out. The handlers hold the counters
  // weakly, so a grant that arrives after a counter is gone pays nothing.
  if (money) {
    engine::Ref<Money> ref(money);
    RewardedOffer::Wire(VideoButton(e, money->transform(), "MoneyVideoButton", true), [ref] {
      if (ref) ref->MoneyBullet();
    });
  }
  if (counter) {
    engine::Ref<PrestigePointsCounter> ref(counter);
    RewardedOffer::Wire(VideoButton(e, counter->transform(), "PointsVideoButton", false), [ref] {
      if (ref) ref->PointBullet();
    });
  }
  return out;
}

}  // namespace cubedig
