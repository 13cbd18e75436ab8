#pragma once
// The gameplay side of the hand-off: while the next level is the player's
// drawing, gives the level generator the drawn picture before it builds
// the wall, and clears the mark once that level is finished. A drawing that
// cannot be read clears the mark too, so the player gets the next picture
// of the list instead of an empty wall.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace cubedig {

class MapCreatorEditor;

class DrawnLevelLoader : public engine::Component {
 public:
  engine::Ref<MapCreatorEditor> generator;

  void Awake() override;
};

}  // namespace cubedig
