/*
 * Sets the size once at Start; an object without a RectTransform is left alone.
 */
#include "game/shell/ScaleUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace cubedig {

void ScaleUI::Start() {
  if (auto* rect = GetComponent<engine::RectTransform>()) rect->SetSizeDelta({720.0f, 1280.0f});
}

}  // namespace cubedig
