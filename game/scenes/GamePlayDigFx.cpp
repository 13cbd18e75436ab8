/*
 * Ties together objects built earlier: the run camera learns the wall and the progress box, and a
 * new effects object gets that camera and the progress bar.
 */
#include "game/scenes/GamePlayDigFx.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/excavator/DigFx.h"
#include "game/level/Cam.h"
#include "game/level/MapCreatorEditor.h"
#include "game/level/Progress.h"
#include "game/scenes/GamePlayHud.h"
#include "game/scenes/GamePlayWorld.h"

namespace cubedig {

DigFx& BuildGamePlayDigFx(engine::Engine& e, const GamePlayHud& hud, const GamePlayWorld& world) {
  // The camera, generator, box and progress may each be null; a missing one just leaves its link
  // unset.
  if (Cam* cam = world.cam) {
    if (world.generator) cam->wall = &world.generator->transform();
    if (hud.progressBox) cam->hud.emplace_back(hud.progressBox);
  }
  auto& fx = e.CreateGameObject("DigFx").AddComponent<DigFx>();
  fx.cam = world.cam;
  if (Progress* progress = hud.progress) {
    fx.progress = progress;
    // The bar's track, under the box the camera measures.
    if (progress->fill) fx.bar = progress->fill->transform().parent();
  }
  return fx;
}

}  // namespace cubedig
