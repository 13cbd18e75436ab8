#include "app/bot/Autoplay.h"

namespace cubedig {

int RunAutoplay(engine::Engine&, const engine::LaunchOptions&) { return 1; }

}  // namespace cubedig
