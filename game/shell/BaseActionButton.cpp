/*
 * Ties the click event of the button on the same object to OnClickCallback; without a button it
 * does nothing.
 */
#include "game/shell/BaseActionButton.h"

#include "engine/ui/Button.h"

namespace cubedig {

void BaseActionButton::Awake() {
  button_ = GetComponent<engine::Button>();
  if (button_) listener_ = button_->onClick.AddListener([this] { OnClickCallback(); }, this);
}

void BaseActionButton::OnDestroy() {
  if (button_) button_->onClick.RemoveListener(listener_);
}

}  // namespace cubedig
