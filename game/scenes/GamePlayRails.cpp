/*
 * Fits the rail variant onto objects that already exist: the upgrade's rail stick, the rail
 * excavator and the images of the length upgrade. The replacement picture is painted in code once
 * and shared by all the images.
 */
#include "game/scenes/GamePlayRails.h"

#include "engine/ui/Image.h"
#include "game/economy/ArtCanvas.h"
#include "game/economy/ArtShapes.h"
#include "game/excavator/Upgrade.h"
#include "game/level/LevelOrientation.h"
#include "game/level/rails/RailArm.h"
#include "game/level/rails/RailObject.h"
#include "game/level/rails/RailsSpriteSwitcher.h"

namespace cubedig {

// Paints the icon on the first call and returns the same sprite afterwards. Later fills cover
// earlier ones, so the order of the calls is the order of the layers.
std::shared_ptr<engine::Sprite> RailIcon() {
  static std::shared_ptr<engine::Sprite> sprite;
  if (sprite) return sprite;
  using engine::Color;
  using engine::Vec2;
  using namespace ArtShapes;
  const Color shadow = Color::FromBytes(0, 0, 0, 70);
  const Color steel = Color::FromBytes(168, 176, 188), dark = Color::FromBytes(60, 64, 72);
  const Color wood = Color::FromBytes(150, 98, 52), orange = Color::FromBytes(244, 120, 24);
  const Color yellow = Color::FromBytes(252, 190, 40);
  ArtCanvas p(128, 128);
  // Sleepers, then the rail over them, then the carriage with its boom.
  for (float x : {14.0f, 40.0f, 66.0f, 92.0f, 118.0f})
    p.Fill([x](Vec2 q) { return Box(q, {x, 22}, {6, 10}, 2); }, wood);
  // Offset by 1 and -3 from the rail and painted before it, so only its edge shows.
  p.Fill([](Vec2 q) { return Box(q, {65, 27}, {60, 5}, 2); }, shadow);
  p.Fill([](Vec2 q) { return Box(q, {64, 30}, {60, 4}, 2); }, steel);
  p.Fill([](Vec2 q) { return Box(q, {78, 46}, {26, 10}, 5); }, dark);
  for (float x : {62.0f, 94.0f}) {
    p.Fill([x](Vec2 q) { return Circle(q, {x, 38}, 8); }, steel);
    p.Fill([x](Vec2 q) { return Circle(q, {x, 38}, 3); }, dark);
  }
  p.Fill([](Vec2 q) { return Segment(q, {70, 56}, {40, 96}, 8); }, orange);
  p.Fill([](Vec2 q) { return Segment(q, {40, 96}, {16, 76}, 6); }, yellow);
  // The joints come after the boom segments to cover their ends.
  p.Fill([](Vec2 q) { return Circle(q, {40, 96}, 6); }, dark);
  p.Fill([](Vec2 q) { return Circle(q, {70, 56}, 7); }, dark);
  // The arrow along the rail: the stage makes it longer.
  p.Fill([](Vec2 q) { return Polygon(q, {{6, 112}, {22, 122}, {22, 102}}); }, yellow);
  p.Fill([](Vec2 q) { return Box(q, {40, 112}, {20, 4}, 2); }, yellow);
  sprite = p.Done("Rail length icon");
  return sprite;
}

// Adds components on each call, so it is meant to run once per scene.
GamePlayRails BuildGamePlayRails(engine::Engine& e, Upgrade& upgrade, LevelOrientation& orientation,
                                 const std::vector<engine::Image*>& lengthImages) {
  (void)e;
  GamePlayRails out;
  // The field is overwritten with what Dress returns, so later users of the upgrade get the
  // dressed arm.
  upgrade._railsStick = RailArm::Dress(upgrade._railsStick);
  if (engine::GameObject* machine = orientation._railExcavator.Get()) machine->AddComponent<RailObject>();
  for (engine::Image* img : lengthImages) {
    // Null images are skipped, so `icons` can be shorter than the input and its indexes need not
    // match: three entries with one null give two icons.
    if (!img) continue;
    auto& switcher = img->gameObject().AddComponent<RailsSpriteSwitcher>();
    switcher.Img = img;
    switcher.Sprite = RailIcon();
    // Has to follow the two assignments, so that Apply finds its image and sprite set.
    switcher.Apply();
    out.icons.push_back(&switcher);
  }
  return out;
}

}  // namespace cubedig
