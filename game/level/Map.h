#pragma once
// The wall list: the intact cubes of the current picture with their rest
// poses after a slight random jitter, so a finished run can put the wall
// back exactly as it was generated.

#include <vector>

#include "engine/core/Engine.h"

namespace cubedig {

class Map : public engine::Component {
 public:
  std::vector<engine::Transform*> blocks;
  std::vector<engine::Vec3> blocksPoses;

  // Jitters the intact cubes and builds the list.
  void Processs();
  // Puts every listed cube back at its rest pose, intact.
  void ResetMap();

 private:
  void CountAndPlaceGems();
};

}  // namespace cubedig
