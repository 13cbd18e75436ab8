#pragma once
// The head models a skin can name, each assembled from primitives. Every
// model is laid out the same way so any of them can replace the classic
// saw: its origin is the head's pivot, it spins about its own z, its
// cutting plane sits at z = 0.85 (where the arm's saw turns) and it stays
// within a radius of about 0.85 of that axis; the side the player looks at
// faces -z.

#include <functional>
#include <string>
#include <vector>

#include "game/skins/SkinKit.h"

namespace cubedig {

struct Item;

namespace SkinHeadModels {

// The three head colours of a skin as paint: body, accent, detail.
struct HeadPaint {
  engine::Color mainColor, accentColor, detailColor;
  MaterialRef main, accent, detail;
};
HeadPaint PaintOf(const Item& skin);

struct Model {
  std::string id;
  std::function<void(SkinKit&, const HeadPaint&)> build;
  // One turn of the head takes this long at the animator's speed 1.
  float turnSeconds;
  // Parts under this child spin the other way (counter-rotating discs);
  // empty when the whole model turns as one.
  std::string counterPart;
  // Parts under this child thrust toward the wall and back four times a
  // turn; empty for none.
  std::string punchPart;
};

// Every model, one per id of ItemCatalogue::HeadModels().
const std::vector<Model>& All();
// The model with this id, or null.
const Model* Find(const std::string& id);

}  // namespace SkinHeadModels
}  // namespace cubedig
