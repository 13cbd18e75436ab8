#pragma once
// The city scene "CityBuilder": an island with one plot per building of
// the chosen balance pack, the camera over it, the preview islands of the
// upgrade panel, and the interface (counters, back, boost, welcome,
// panel, badges).

#include <memory>
#include <string>

#include "game/city/CityPacks.h"

namespace engine {
class Engine;
}

namespace cubedig {

// The buildings of content/city/buildings.json, read on first use; null
// with the reason in `error` when the file is missing or broken.
std::shared_ptr<const CityPacks> CityContent(std::string* error = nullptr);

// Registers "CityBuilder" under the next build index and returns it, or -1
// with the reason in `error` when the city's content cannot be read.
int RegisterCityBuilderScene(engine::Engine& engine, std::string& error);
// The same with buildings of the caller's (tests try small packs).
int RegisterCityBuilderScene(engine::Engine& engine, std::shared_ptr<const CityPacks> packs);

}  // namespace cubedig
