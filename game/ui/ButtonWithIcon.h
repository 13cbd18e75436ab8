#pragma once
// One entry of a controller-navigated button list: the button and its focus
// highlight. The highlight is a bright golden frame with a soft outer glow
// around the button that breathes gently while the entry has the focus, so a
// player on a sofa sees at a glance which entry the stick is on.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace cubedig {

class ButtonWithIcon : public engine::Component {
 public:
  engine::Ref<engine::Button> btn;
  engine::Ref<engine::GameObject> activeIcon;

  void Awake() override;
  void Update() override;

  void ShowActiveIcon();
  void HideActiveIcon();
  bool IsHighlighted() const;

  // Builds the highlight frame as the last child of `button` (so it draws
  // over the button's edges) and returns its object, hidden.
  static engine::GameObject& BuildFocusFrame(engine::GameObject& button,
                                             engine::Color color = engine::Color::FromBytes(255, 214, 64));
};

}  // namespace cubedig
