/*
 * Grows the grid to the number of chests a visit needs, sets those up and switches any surplus
 * off. The availability check counts active chests only, so the surplus does not matter there.
 */
#include "game/chest/ChestArea.h"

#include "game/chest/Chest.h"

namespace cubedig {

void ChestArea::Fill(int count, ChestRoomView& view) {
  std::erase_if(chests, [](const engine::Ref<Chest>& c) { return c.IsNull(); });
  engine::Transform* grid = chestGrid.Get();
  if (!grid) grid = &transform();
  while (static_cast<int>(chests.size()) < count && chest.build) {
    engine::GameObject& go = engine().Instantiate(chest, grid);
    Chest* c = go.GetComponent<Chest>();
    // A template without a Chest would leave the list at the same size and the loop running
    // forever.
    if (!c) break;
    chests.emplace_back(c);
  }
  for (size_t i = 0; i < chests.size(); ++i) {
    Chest* c = chests[i].Get();
    const bool used = static_cast<int>(i) < count;
    c->gameObject().SetActive(used);
    // The idles start in a wave: chest 0 at once, chest 8 after 0.8 s.
    if (used) c->Setup(view, static_cast<float>(i) * kStartDelayStep);
  }
}

bool ChestArea::AnyAvailable() const {
  for (const auto& ref : chests)
    if (Chest* c = ref.Get(); c && c->gameObject().activeSelf() && c->IsAvailable()) return true;
  return false;
}

void ChestArea::Clean() {
  for (const auto& ref : chests)
    if (Chest* c = ref.Get()) c->StopIdle();
}

}  // namespace cubedig
