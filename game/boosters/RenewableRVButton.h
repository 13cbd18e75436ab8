#pragma once
// The menu's renewable-energy offer: a run in which the machine burns no
// fuel for its first 30 seconds. Offered from the fourth run on.

#include "engine/core/Engine.h"

namespace cubedig {

class RenewableRVButton : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _Button;

  void Awake() override;
  void OnRVClick();

  static bool Offered(int returnCount, bool enabled) { return enabled && returnCount > 3; }

 private:
  void Refresh();
};

}  // namespace cubedig
