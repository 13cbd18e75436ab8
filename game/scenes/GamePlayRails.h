#pragma once
// The rail-digging pieces of the gameplay scene: the rail parts fitted to
// the arm builder's rail arm, the rail excavator kept only with the rail
// switch, and the length upgrade's pictures showing a rail when it is on.

#include <memory>

#include "engine/core/Engine.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace cubedig {

class LevelOrientation;
class RailsSpriteSwitcher;
class Upgrade;

struct GamePlayRails {
  std::vector<RailsSpriteSwitcher*> icons;
};

// The length upgrade's picture on rails: a carriage on a track.
std::shared_ptr<engine::Sprite> RailIcon();

// `lengthImages` are the images that show the length upgrade's picture.
GamePlayRails BuildGamePlayRails(engine::Engine& e, Upgrade& upgrade, LevelOrientation& orientation,
                                 const std::vector<engine::Image*>& lengthImages);

}  // namespace cubedig
