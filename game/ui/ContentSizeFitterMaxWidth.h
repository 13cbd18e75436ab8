#pragma once
// A width cap for a self-sizing element (a label with a size fitter): it
// grows with its text up to `maxWidth` and then stays exactly that wide.

#include "engine/core/Component.h"

namespace cubedig {

class ContentSizeFitterMaxWidth : public engine::Component {
 public:
  float maxWidth = 400.0f;

  void LateUpdate() override;
};

}  // namespace cubedig
