#pragma once
// The feature-configuration records, expanded from the one declaration list
// in FeatureList.h. Preloader holds one of each.

#include <vector>

#include "game/foundation/FeatureList.h"

namespace cubedig {

using IntTable = std::vector<int>;

#define CUBEDIG_RECORD(Name) struct Name {
#define CUBEDIG_FIELD(Name, Type, Field, Default) Type Field = Default;
#define CUBEDIG_END(Name) \
  }                        \
  ;
CUBEDIG_FEATURE_CONFIGURATION(CUBEDIG_RECORD, CUBEDIG_FIELD, CUBEDIG_END)
#undef CUBEDIG_RECORD
#undef CUBEDIG_FIELD
#undef CUBEDIG_END

}  // namespace cubedig
