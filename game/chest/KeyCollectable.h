#pragma once
// The chest-room key placed in front of the wall. A digging head touching
// it collects it once: a small vibration, the glow gives way to the pickup
// effect, the keys manager counts it, the collect sound plays, a burst is
// left where it was and the key goes.

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"

namespace cubedig {

class KeyCollectable : public engine::Component {
 public:
  std::string _collectTrigger = "Collect";
  std::string _idleAnimation = "KeyIdle";
  engine::Ref<engine::Collider> keyCollider;
  engine::Ref<engine::GameObject> particleGetKey;
  engine::Ref<engine::GameObject> particleGlow;
  engine::Prefab particleEffect;
  engine::AudioClipPtr collectSound;
  bool _collected = false;

  void Start() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;

  void Collect();
};

}  // namespace cubedig
