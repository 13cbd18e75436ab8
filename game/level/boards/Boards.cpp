/*
 * Reacts only to objects tagged "Player": each is deactivated, then shifted by fixed offsets added
 * to its current local position.
 */
#include "game/level/boards/Boards.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace cubedig {

void Boards::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& cube = other.gameObject();
  if (!cube.CompareTag("Player")) return;
  cube.SetActive(false);
  cube.transform().SetLocalPosition(cube.transform().localPosition() + engine::Vec3(0.0f, kDropY, kDropZ));
}

}  // namespace cubedig
