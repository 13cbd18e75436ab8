#pragma once
// The room's row of keys: each lit icon pays for one chest.

#include <vector>

#include "engine/core/Engine.h"

namespace engine {
class Image;
}

namespace cubedig {

class KeyVisual : public engine::Component {
 public:
  bool isKeyEnable = false;
  engine::Ref<engine::GameObject> lit;
  engine::Ref<engine::GameObject> unlit;
  void SetKeyEnable(bool on);
};

class KeyArea : public engine::Component {
 public:
  engine::Prefab keyIcon;  // a KeyVisual
  std::vector<engine::Ref<KeyVisual>> keys;

  // Lights unlit icons in order until `n` have been lit by this call,
  // making new lit icons for what is left beyond the icons there are.
  void SetKeys(int n);
  // Unlights every icon, then lights `n`: a visit starts with exactly `n`.
  void ResetKeys(int n);
  // Spends the first lit key; false when none is lit.
  bool UseAKey();
  bool AnyLit() const;
  int LitCount() const;
};

}  // namespace cubedig
