/*
 * Awake stores the scene's asset, if one is set, before publishing instance_; a duplicate returns
 * with nothing registered.
 */
#include "game/foundation/ConfigAssetService.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace cubedig {

void ConfigAssetService::Awake() {
  if (IsInit()) {
    engine().Destroy(this);
    return;
  }
  if (dynamicIconChangerConfig) AddService(dynamicIconChangerConfig);
  engine().DontDestroyOnLoad(gameObject());
  instance_ = this;
}

}  // namespace cubedig
