#pragma once
// The city's building data, one list per balance variant. Buildings find
// their data by index in whichever list the balance configuration chooses;
// the lists were checked against each other when the content was read, so
// an index is either valid in every list or in none.

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/city/CityBuildingElementData.h"
#include "game/city/CityPacks.h"

namespace cubedig {

class ElementsDataHolder : public engine::Component {
 public:
  using DataRef = std::shared_ptr<CityBuildingElementData>;
  std::vector<DataRef> defaultPack, _1Pack, _2Pack, _3Pack, _4Pack, _5Pack, _6Pack, _7Pack, _8Pack;

  // Fresh data for every list from the authored packs, reading the time
  // from `clock`.
  void Fill(const CityPacks& packs, const engine::WallClock& clock);
  // The list CityBuilderBalanceConfig.BalanceOption chooses.
  std::vector<DataRef>& Chosen();
  // Null (and an error in the log) for an index past the end: the scene
  // asked for a building the content does not have.
  DataRef ElementData(int index);
};

}  // namespace cubedig
