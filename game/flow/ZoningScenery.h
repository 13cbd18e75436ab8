#pragma once
// Our scenery days, built from primitives: each day is a sky (gradient, sun
// or moon, clouds) and a ground (a wide field with its props), grouped in
// cycles that the scenery manager walks through.

#include <vector>

#include "game/flow/ZoningManager.h"

namespace cubedig::ZoningScenery {

enum class Day { MeadowDay, DesertDusk, SnowyEvening, BeachNoon, AutumnAfternoon, MeadowNight };

engine::Prefab Sky(Day day);
engine::Prefab Ground(Day day);
ZoningDayConfig DayConfig(Day day);
// Two cycles of three days: meadow day, desert dusk, snowy evening; and
// beach noon, autumn afternoon, meadow night.
std::vector<ZoningCycleConfig> DefaultCycles();

}  // namespace cubedig::ZoningScenery
