#pragma once
// The dot beside the size slider that shows the pen's size and colour.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

namespace cubedig {

class BrushPreview : public engine::Component {
 public:
  engine::Ref<engine::Image> m_BrushPreview;

  void Awake() override;
  void Start() override;
};

}  // namespace cubedig
