/*
 * Puts the player's drawings into the gameplay scene: a loader tied to the level generator, an
 * after-level step to the drawing scene, an edit button, and a popup that lists pictures. The
 * behaviour lives in the components; the code here builds their nodes, fills in their pointers and
 * routes clicks to them. The returned pointers own nothing.
 */
#include "game/scenes/GamePlayDrawing.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/drawing/DrawnLevelLoader.h"
#include "game/drawing/EditDrawingButton.h"
#include "game/drawing/PicturePicker.h"
#include "engine/ui/Label.h"
#include "game/foundation/Preloader.h"
#include "game/foundation/SceneNames.h"
#include "game/level/MapCreatorEditor.h"
#include "game/run/AfterLevel.h"
#include "game/scenes/SceneKit.h"
#include "game/ui/ButtonWithIcon.h"

namespace cubedig {

GamePlayDrawing BuildGamePlayDrawing(engine::Scene& s, engine::GameObject& manager, engine::Transform& menu,
                                     MapCreatorEditor* generator) {
  engine::Engine& e = s.engine();
  GamePlayDrawing out;
  auto& loader = manager.AddComponent<DrawnLevelLoader>();
  loader.generator = generator;
  out.loader = &loader;

  // Whether drawing is enabled is checked when the step runs, so a change made after the scene was
  // built still counts. False is returned before any load is asked for.
  AfterLevel::Of(s).Add(AfterLevel::kDrawing, SceneNames::Drawing, [&e] {
    if (!Preloader::DrawYourOwnLevel.IsEnabled) return false;
    e.LoadScene(SceneNames::Drawing);
    return true;
  });

  ButtonWithIcon& edit = SceneKit::MenuButton(e, menu, "EditDrawingButton", "Drawing_Edit", {30, -30}, {260, 92},
                                              SceneKit::Rgb(122, 92, 220), SceneKit::Rgb(70, 46, 150), {0, 1});
  auto& button = edit.gameObject().AddComponent<EditDrawingButton>();
  // The component is given the very object it sits on, so the two share one lifetime and one
  // active state.
  button.EditLevelBtn = &edit.gameObject();
  // The listener tests this reference at click time, so a click does nothing once the component is
  // gone.
  engine::Ref<EditDrawingButton> ref(&button);
  edit.btn->onClick.AddListener([ref] {
    if (ref) ref->OnEditLevel();
  });
  out.editButton = &button;

  // The player's own pictures, under the Draw button, when there are any.
  ButtonWithIcon& open = SceneKit::MenuButton(e, menu, "PicturesButton", "Drawing_Pictures", {30, -132}, {260, 80},
                                              SceneKit::Rgb(70, 150, 220), SceneKit::Rgb(36, 90, 150), {0, 1});
  engine::GameObject& popup = SceneKit::Node(e, "PicturesPopup", menu, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                             {0, 0}, {760, 860});
  SceneKit::Fill(popup, SceneKit::Rgb(30, 36, 60, 240));
  engine::Label& title = SceneKit::TextKey(e, popup.transform(), "Title", "Drawing_Pictures", 52,
                                           engine::TextAlignment::Center, engine::Color::White(), {0, 1}, {1, 1},
                                           {20, -100}, {-20, -20});
  title.SetBold(true);
  auto& picker = popup.AddComponent<PicturePicker>();
  picker.openButton = &open.gameObject();
  picker.popup = &popup;
  // Six fixed rows, 92 apart and 80 high, which leaves a gap of 12: row 0 sits at -120 and row 5
  // at -580. Labels and buttons are appended in the same pass, so one index names the same row in
  // both lists.
  for (int i = 0; i < 6; ++i) {
    ButtonWithIcon& entry = SceneKit::MenuButton(e, popup.transform(), "PictureEntry" + std::to_string(i), "",
                                                 {0, -120.0f - 92.0f * static_cast<float>(i)}, {660, 80},
                                                 SceneKit::Rgb(58, 72, 110), SceneKit::Rgb(34, 42, 70), {0.5f, 1});
    // The name goes on the entry's first child, so MenuButton has to give each entry at least one
    // child.
    engine::Transform& face = *entry.transform().children().front();
    picker.entryLabels.emplace_back(&SceneKit::Text(e, face, "Name", "", 36, engine::TextAlignment::Center,
                                                    engine::Color::White()));
    picker.entries.emplace_back(entry.btn);
  }
  // Starts empty, in a strip from 130 to 250 above the popup's bottom edge; wrapping keeps a long
  // message within its width.
  engine::Label& message = SceneKit::Text(e, popup.transform(), "Message", "", 28, engine::TextAlignment::Center,
                                          SceneKit::Rgb(255, 140, 140), {0, 0}, {1, 0}, {30, 130}, {-30, 250});
  message.SetWordWrapping(true);
  picker.message = &message;
  ButtonWithIcon& close = SceneKit::MenuButton(e, popup.transform(), "PicturesClose", "Generic_Back", {0, 24},
                                               {360, 90}, SceneKit::Rgb(88, 96, 122), SceneKit::Rgb(48, 54, 74),
                                               {0.5f, 0});
  // Both listeners below keep a copy of this reference and test it before calling the picker.
  engine::Ref<PicturePicker> pickerRef(&picker);
  open.btn->onClick.AddListener([pickerRef] {
    if (pickerRef) pickerRef->Open();
  });
  close.btn->onClick.AddListener([pickerRef] {
    if (pickerRef) pickerRef->Close();
  });
  out.picker = &picker;
  return out;
}

}  // namespace cubedig
