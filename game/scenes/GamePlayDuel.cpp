/*
 * Builds the menu entry for duels and the popup that announces their unlocking. The entry has two
 * faces in one place, a working button and a greyed panel, and a switcher component receives both.
 * The popup starts hidden and is handed to the game manager, while its OK button only hides it
 * again, so the same object can be shown more than once.
 */
#include "game/scenes/GamePlayDuel.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/duel/DuelModeStartButton.h"
#include "game/duel/DuelModeStartButtonSwitcher.h"
#include "game/economy/ShopArt.h"
#include "game/flow/GameManager.h"
#include "game/scenes/SceneKit.h"
#include "game/ui/ButtonWithIcon.h"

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

}  // namespace

GamePlayDuel BuildGamePlayDuel(engine::Engine& e, engine::Transform& menu, engine::Transform& popups, GameManager& gm) {
  GamePlayDuel out;
  engine::GameObject& entry = Node(e, "DuelEntry", menu, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {40, 160}, {320, 110});
  auto& switcher = entry.AddComponent<DuelModeStartButtonSwitcher>();

  auto& duel = MenuButton(e, entry.transform(), "DuelButton", "Duel_Button", {0, 0}, {320, 110}, Rgb(86, 150, 240),
                          Rgb(34, 64, 150), {0.5f, 0.5f});
  duel.gameObject().AddComponent<DuelModeStartButton>();
  switcher.DuelButton = &duel.gameObject();

  // Before the first level is done: the same place, greyed, saying why.
  engine::GameObject& locked = Node(e, "DuelLocked", entry.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto& lockedImg = locked.AddComponent<engine::Image>();
  lockedImg.SetSprite(ShopArt::Panel(320, 110, 24.0f, Rgb(90, 96, 116), Rgb(60, 64, 80), Rgb(255, 255, 255, 60), 3.0f));
  // The greyed panel has no button of its own, and its image lets presses pass through.
  lockedImg.raycastTarget = false;
  TextKey(e, locked.transform(), "Caption", "Duel_Locked", 30, TextAlignment::Center, Rgb(220, 224, 236), {0, 0},
          {1, 1}, {12, 6}, {-12, -6})
      .SetWordWrapping(true);
  // Neither face is turned off here; choosing between them is left to the switcher.
  switcher.NormalButton = &locked;
  out.entry = &entry;

  // The dim layer is the parent of the card, so switching this one object hides or shows the whole
  // popup.
  engine::GameObject& popup = Stretch(e, "DuelUnlockedPopup", popups);
  Fill(popup, Rgb(10, 14, 30, 170));
  engine::GameObject& card = Node(e, "Card", popup.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                  {820, 440});
  auto& cardImg = card.AddComponent<engine::Image>();
  cardImg.SetSprite(ShopArt::Panel(820, 440, 36.0f, Rgb(44, 70, 140), Rgb(22, 34, 80), Rgb(170, 210, 255, 150), 4.0f));
  TextKey(e, card.transform(), "Title", "Duel_Unlocked", 64, TextAlignment::Center, Rgb(255, 206, 48), {0, 1}, {1, 1},
          {40, -120}, {-40, -30})
      .SetBold(true);
  // In the 440-high card this text spans 154 to 308 above the bottom and the title 320 to 410, so
  // they do not overlap.
  TextKey(e, card.transform(), "Text", "Duel_UnlockedText", 36, TextAlignment::Center, Color::White(), {0, 0.35f},
          {1, 0.7f}, {50, 0}, {-50, 0})
      .SetWordWrapping(true);
  auto& ok = MenuButton(e, card.transform(), "DuelUnlockedOk", "Generic_Ok", {0, 50}, {320, 100}, Rgb(94, 190, 70),
                        Rgb(50, 120, 40), {0.5f, 0});
  ok.ShowActiveIcon();
  // Tested on click, so the button does nothing if the popup is already gone.
  engine::Ref<engine::GameObject> popupRef(&popup);
  ok.btn->onClick.AddListener([popupRef] {
    if (popupRef) popupRef->SetActive(false);
  });
  // Hidden only after its children are in place; the game manager and the result both point to
  // this object.
  popup.SetActive(false);
  gm._duelModeUnlocked = &popup;
  out.unlockedPopup = &popup;
  return out;
}

}  // namespace cubedig
