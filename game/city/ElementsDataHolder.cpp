/*
 * Copies the plain building entries into shared runtime objects and hands one out by index from
 * the list the balance setting selects. Filling and choosing both map a list number to its member
 * through the same array order, which must also match the order of the packs. The lists are empty
 * until they are filled.
 */
#include "game/city/ElementsDataHolder.h"

#include "engine/core/Log.h"
#include "game/foundation/Preloader.h"

namespace cubedig {

void ElementsDataHolder::Fill(const CityPacks& packs, const engine::WallClock& clock) {
  std::vector<DataRef>* lists[9] = {&defaultPack, &_1Pack, &_2Pack, &_3Pack, &_4Pack,
                                    &_5Pack,      &_6Pack, &_7Pack, &_8Pack};
  for (int p = 0; p < 9; ++p) {
    lists[p]->clear();
    for (const CityBuildingEntry& e : packs.packs[p]) {
      auto d = std::make_shared<CityBuildingElementData>();
      d->ID = e.ID;
      d->Model = e.Model;
      d->UnlockLevel = e.UnlockLevel;
      d->UnlockPrice = e.UnlockPrice;
      d->GiveGems = e.GiveGems;
      d->GainPerMinute = e.GainPerMinute;
      // Only the address is kept, so the clock must outlive the data.
      d->clock = &clock;
      lists[p]->push_back(std::move(d));
    }
  }
}

std::vector<ElementsDataHolder::DataRef>& ElementsDataHolder::Chosen() {
  std::vector<DataRef>* lists[9] = {&defaultPack, &_1Pack, &_2Pack, &_3Pack, &_4Pack,
                                    &_5Pack,      &_6Pack, &_7Pack, &_8Pack};
  // The option is read on each call, so a change applies from the next lookup: 3 gives _3Pack, 9
  // gives defaultPack.
  return *lists[CityPacks::PackFor(Preloader::CityBuilderBalanceConfig.BalanceOption)];
}

ElementsDataHolder::DataRef ElementsDataHolder::ElementData(int index) {
  std::vector<DataRef>& list = Chosen();
  if (index < 0 || index >= static_cast<int>(list.size())) {
    engine::Log::Error("ElementsDataHolder: no building " + std::to_string(index) + " in a list of " +
                       std::to_string(list.size()));
    return nullptr;
  }
  return list[static_cast<size_t>(index)];
}

}  // namespace cubedig
