#pragma once
// A palette of the drawing screen: authored with the scene, shared read-only.
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace cubedig {

struct PaletteScriptable {
  std::vector<engine::Color> colors;
};

using PaletteRef = std::shared_ptr<const PaletteScriptable>;

}  // namespace cubedig
