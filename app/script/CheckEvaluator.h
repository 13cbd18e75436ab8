#pragma once
// Evaluates the condition of `expect` and `until` against the running game.

#include <string>

#include "app/script/ScriptCommand.h"

namespace engine {
class Engine;
}

namespace cubedig::script {

struct CheckResult {
  bool ok = false;
  // What was found, as a failure message shows it.
  std::string actual;
};

class VirtualPad;

// `pad` is the scenario's virtual controller, for `rumbles` (none: no
// rumble reached a pad).
CheckResult Evaluate(engine::Engine& engine, const Check& check, const VirtualPad* pad = nullptr);

// Compares a value read from the game with a scenario's literal of the
// same type. Floats compare at 32-bit precision, as the game keeps them,
// so "== 0.1" matches a stored 0.1.
bool Compare(const Literal& actual, CompareOp op, const Literal& expected);

}  // namespace cubedig::script
