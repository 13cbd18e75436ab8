/*
 * Answers one scenario check at a time with a verdict and the text of what was found. Evaluate
 * picks the reader for the check's kind. Checks with an operator put the value they read into a
 * Literal and hand it to Compare, which reduces the pair to -1, 0 or 1 and lets Holds apply the
 * operator; scene, presence and label checks decide for themselves. A key, object, label or state
 * field that is not there fails the check, whatever was expected of it.
 */
#include "app/script/CheckEvaluator.h"

#include <nlohmann/json.hpp>

#include "app/script/RunState.h"
#include "app/script/VirtualPad.h"
#include "app/script/WorldQuery.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/core/Engine.h"
#include "engine/render/WorldLabel.h"
#include "engine/ui/Label.h"
#include "game/foundation/SteamSaveable.h"

namespace cubedig::script {
namespace {

std::string Quoted(const std::string& s) {
  // Dumping as JSON escapes quotes and line breaks, so the text stays on one line. The `replace`
  // handler substitutes invalid UTF-8, where the default one would throw.
  return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The expected literal's type decides the comparison. Against a string, a stored value of any type
// is compared as its text. Against a number, the stored type must be the same: a stored int 3
// fails a float check, even one with "not equal".
CheckResult Key(const Check& c) {
  if (!SteamSaveable::HasKey(c.name)) return {false, "no key \"" + c.name + "\""};
  const auto v = SteamSaveable::LoadObject(c.name);
  if (!v) return {false, "the key file of \"" + c.name + "\" holds no value"};
  Literal actual;
  actual.type = c.value.type;
  if (c.value.type == ValueType::String) {
    actual.text = SteamSaveable::ToText(*v);
    return {Compare(actual, c.op, c.value), Quoted(actual.text)};
  }
  // The stored type is shown before the value, so that a failure caused by the type alone can be
  // recognised.
  const char* kind = std::holds_alternative<int32_t>(*v) ? "int" : std::holds_alternative<float>(*v) ? "float" : "string";
  const std::string shown = std::string(kind) + " " + SteamSaveable::ToText(*v);
  if (c.value.type == ValueType::Int) {
    const auto* i = std::get_if<int32_t>(&*v);
    if (!i) return {false, shown};
    actual.intValue = *i;
    actual.floatValue = *i;
  } else {
    const auto* f = std::get_if<float>(&*v);
    if (!f) return {false, shown};
    actual.floatValue = *f;
  }
  return {Compare(actual, c.op, c.value), shown};
}

CheckResult Presence(engine::Engine& e, const Check& c, bool wantActive) {
  const auto all = FindAllNamed(e, c.name);
  if (all.empty()) return {false, "no object named \"" + c.name + "\""};
  size_t active = 0;
  for (engine::GameObject* go : all)
    if (go->activeInHierarchy()) ++active;
  // Several objects may share the name. With 2 of 3 active, "active" holds because one is enough,
  // and "inactive" fails because it requires none.
  const bool ok = wantActive ? active > 0 : active == 0;
  if (all.size() == 1) return {ok, active ? "active" : "inactive"};
  return {ok, std::to_string(active) + " of " + std::to_string(all.size()) + " objects of that name active"};
}

CheckResult Text(engine::Engine& e, const Check& c) {
  // An interface label takes precedence; world labels are searched only when there is none, and
  // the first one found decides.
  engine::Label* label = FindLabel(e, c.name);
  if (!label) {
    // A label in the world (a countdown over the head) reads the same way.
    for (engine::GameObject* go : FindAllNamed(e, c.name))
      if (const auto* world = go->GetComponent<engine::WorldLabel>())
        return {world->text == c.value.text, Quoted(world->text)};
    return {false, "no label on an object named \"" + c.name + "\""};
  }
  return {label->text() == c.value.text, Quoted(label->text())};
}

CheckResult State(engine::Engine& e, const Check& c) {
  const RunState s = ReadRunState(e);
  // Empty both for an unknown name and for a field absent right now, so even a "not equal" check
  // fails here.
  auto v = StateField(s, c.name);
  if (!v) return {false, "none (no " + c.name + " in the scene \"" + s.scene + "\")"};
  return {Compare(*v, c.op, c.value), v->type == ValueType::String ? Quoted(v->text) : v->text};
}

}  // namespace

bool Compare(const Literal& a, CompareOp op, const Literal& b) {
  int order = 0;
  switch (b.type) {
    case ValueType::Int: {
      // A float value met by an int literal loses its fraction towards zero first, so 2.9 compares
      // as 2.
      const long long x = a.type == ValueType::Int ? a.intValue : static_cast<long long>(a.floatValue);
      order = x < b.intValue ? -1 : (x > b.intValue ? 1 : 0);
      break;
    }
    case ValueType::Float: {
      const float x = static_cast<float>(a.floatValue), y = static_cast<float>(b.floatValue);
      order = x < y ? -1 : (x > y ? 1 : 0);
      break;
    }
    // compare() may return any positive or negative number, so it is brought down to the -1, 0 or
    // 1 that Holds is given.
    case ValueType::String: order = a.text.compare(b.text) < 0 ? -1 : (a.text == b.text ? 0 : 1); break;
  }
  return Holds(op, order);
}

CheckResult Evaluate(engine::Engine& e, const Check& c, const VirtualPad* pad) {
  switch (c.kind) {
    case Check::Kind::Key: return Key(c);
    case Check::Kind::Scene: {
      const std::string& now = e.activeScene().name();
      return {now == c.name, Quoted(now)};
    }
    case Check::Kind::Active: return Presence(e, c, true);
    case Check::Kind::Inactive: return Presence(e, c, false);
    case Check::Kind::Text: return Text(e, c);
    case Check::Kind::State: return State(e, c);
    case Check::Kind::Rumbles: {
      Literal actual;
      actual.type = ValueType::Int;
      actual.intValue = pad ? pad->rumbles() : 0;
      actual.floatValue = actual.intValue;
      return {Compare(actual, c.op, c.value), std::to_string(actual.intValue)};
    }
    case Check::Kind::Calls: {
      // What the platform's Android bridge was asked (recorded on desktop).
      Literal actual;
      actual.type = ValueType::Int;
      // Each comparison adds 0 or 1, so three calls of which two have the name add 2. Without a
      // bridge nothing is added.
      if (const auto* bridge = e.GetSystem<engine::AndroidBridge>())
        for (const engine::AndroidCall& call : bridge->calls()) actual.intValue += call.method == c.name;
      actual.floatValue = actual.intValue;
      return {Compare(actual, c.op, c.value), std::to_string(actual.intValue)};
    }
    case Check::Kind::Clock: {
      // The canonical text orders as the times do.
      Literal actual;
      actual.type = ValueType::String;
      actual.text = engine::WallClock::Format(e.wallClock().Local());
      return {Compare(actual, c.op, c.value), actual.text};
    }
  }
  // Reached only when `kind` is none of the values handled above; the check then fails.
  return {false, "?"};
}

}  // namespace cubedig::script
