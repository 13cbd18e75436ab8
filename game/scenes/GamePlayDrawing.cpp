#include "game/scenes/GamePlayDrawing.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/drawing/DrawnLevelLoader.h"
#include "game/drawing/EditDrawingButton.h"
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

  AfterLevel::Of(s).Add(AfterLevel::kDrawing, SceneNames::Drawing, [&e] {
    if (!Preloader::DrawYourOwnLevel.IsEnabled) return false;
    e.LoadScene(SceneNames::Drawing);
    return true;
  });

  ButtonWithIcon& edit = SceneKit::MenuButton(e, menu, "EditDrawingButton", "Drawing_Edit", {30, -30}, {260, 92},
                                              SceneKit::Rgb(122, 92, 220), SceneKit::Rgb(70, 46, 150), {0, 1});
  auto& button = edit.gameObject().AddComponent<EditDrawingButton>();
  button.EditLevelBtn = &edit.gameObject();
  engine::Ref<EditDrawingButton> ref(&button);
  edit.btn->onClick.AddListener([ref] {
    if (ref) ref->OnEditLevel();
  });
  out.editButton = &button;
  return out;
}

}  // namespace cubedig
