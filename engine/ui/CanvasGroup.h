#pragma once
// Alpha and pointer rules for a whole subtree: alpha multiplies down the
// tree, interactable and blocksRaycasts are and-ed down it (unless a group
// ignores its parents).

#include "engine/core/Component.h"

namespace engine {

class CanvasGroup final : public Component {
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float a);
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // The group rules in force at an object: its own groups and its ancestors'.
  struct Effective {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static Effective At(const class GameObject& object);

 private:
  float alpha_ = 1.0f;
};

}  // namespace engine
