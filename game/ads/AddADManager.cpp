#include "game/ads/AddADManager.h"

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "game/ads/ADManager.h"

namespace cubedig {

bool AddADManager::theFirstTime = false;
bool AddADManager::Await = false;

void AddADManager::ResetProcessFlags() {
  theFirstTime = false;
  Await = false;
}

void AddADManager::Awake() {
  if (ADManager* existing = ADManager::Existing()) {
    aDManager = existing;
    return;
  }
  ADManager& made = ADManager::Instance(engine());
  aDManager = &made;
  // On the scheduler, which outlives this scene: a scene left within the
  // 1.5 s must not keep the first tap waiting forever.
  made.Invoke("AddADManager.Await", [] { Await = true; }, kAwaitSeconds);
}

void AddADManager::Start() {
  ADManager* m = aDManager.Get();
  if (theFirstTime && m && m->TimeShowAD) m->OpenScreenVido();
}

void AddADManager::Update() {
  ADManager* m = aDManager.Get();
  if (!m || !m->TimeShowAD || !Await || theFirstTime) return;
  const engine::InputSystem* input = engine().GetSystem<engine::InputSystem>();
  if (!input || !input->GetMouseButtonDown(0)) return;
  m->OpenScreenVido();
  theFirstTime = true;
}

}  // namespace cubedig
