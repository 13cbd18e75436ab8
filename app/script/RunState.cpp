/*
 * Takes a snapshot of the run and offers it as single comparable fields or as one line of JSON.
 * ReadRunState alone touches the engine, the save store and the managers; StateField and ToJson
 * work from the copy it returns. The field names stand in kFields, in StateField and in ToJson
 * separately, so a new field has to be added to all three as well as to the struct and to
 * ReadRunState.
 */
#include "app/script/RunState.h"

#include <cmath>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/excavator/NoGasMiniGame.h"
#include "game/excavator/Oil.h"
#include "game/economy/UIManager.h"
#include "game/flow/GameManager.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/level/Progress.h"

namespace cubedig::script {
namespace {

// The type must agree with the Literal that StateField builds for the same name; otherwise a
// scenario's value would be typed differently from the one it is compared with.
struct FieldDef {
  const char* name;
  ValueType type;
};

// The JSON's order; booleans compare as int.
constexpr FieldDef kFields[] = {
    {"scene", ValueType::String}, {"level", ValueType::Int},    {"money", ValueType::Int},
    {"earnings", ValueType::Int}, {"progress", ValueType::Float}, {"count", ValueType::Int},
    {"maxCount", ValueType::Int}, {"fuel", ValueType::Float},    {"maxFuel", ValueType::Float},
    {"canMove", ValueType::Int},  {"finised", ValueType::Int},   {"windowActive", ValueType::Int},
    {"prestige", ValueType::Int}, {"Long", ValueType::Int},      {"Oil", ValueType::Int},
    {"Power", ValueType::Int},    {"Size", ValueType::Int},     {"miniGameHits", ValueType::Int},
    {"miniGameGap", ValueType::Float}, {"timeScale", ValueType::Float},
    {"cameras", ValueType::Int}, {"uiAlpha", ValueType::Float},
};

// Fills both number fields and the text, so the result can be compared as either number type and
// shown in a message.
Literal Int(int v) {
  Literal l;
  l.type = ValueType::Int;
  l.intValue = v;
  l.floatValue = v;
  l.text = std::to_string(v);
  return l;
}

Literal Float(double v) {
  Literal l;
  l.type = ValueType::Float;
  l.floatValue = v;
  // This text is not rounded as ToJson's numbers are; being JSON, a whole value keeps its point,
  // so 1 reads "1.0".
  l.text = nlohmann::json(v).dump();
  return l;
}

Literal Text(std::string v) {
  Literal l;
  l.type = ValueType::String;
  l.text = std::move(v);
  return l;
}

// Keeps "absent" apart from zero: empty earnings give nothing, while earnings of 0 give the
// literal 0.
template <class T, class F>
std::optional<Literal> Opt(const std::optional<T>& v, F make) {
  if (!v) return std::nullopt;
  return make(*v);
}

// Four decimals: the values are floats, and their last digits only make
// the lines hard to read.
double Rounded(double v) { return std::round(v * 1e4) / 1e4; }

}  // namespace

RunState ReadRunState(engine::Engine& engine) {
  RunState s;
  s.scene = engine.activeScene().name();
  s.level = PlatformPrefs::GetInt("Level", 0);
  // Money and prestige points are kept as floats and shown whole.
  s.money = static_cast<int>(PlatformPrefs::GetFloat("Money", 0.0f));
  // The cast drops the fraction, so 12.9 points read as 12.
  s.prestige = static_cast<int>(PlatformPrefs::GetFloat("PrestigePoints", 0.0f));
  s.Long = PlatformPrefs::GetInt("Long", 0);
  s.Oil = PlatformPrefs::GetInt("Oil", 0);
  s.Power = PlatformPrefs::GetInt("Power", 0);
  s.Size = PlatformPrefs::GetInt("Size", 0);
  s.timeScale = engine.time().TimeScale();
  s.cameras = static_cast<int>(engine.FindObjectsOfType<engine::Camera>().size());
  // Both the manager and its `AllUI` group must exist; otherwise the opacity stays absent.
  if (UIManager* ui = UIManager::Instance())
    if (ui->AllUI) s.uiAlpha = ui->AllUI->alpha();
  if (GameManager* gm = GameManager::Instance()) {
    s.earnings = gm->DeltaMoney();
    s.canMove = gm->state().canMove;
    s.finised = gm->finised;
    s.windowActive = gm->state().windowActive;
    // The oil that the manager's state points to comes first; a search of the engine's objects is
    // the fallback. With neither, both fuel fields stay absent.
    cubedig::Oil* oil = gm->state().currentOilUI.Get();
    if (!oil) oil = engine.FindObjectOfType<cubedig::Oil>();
    if (oil) {
      s.fuel = oil->CurrentOilValue;
      s.maxFuel = oil->MaxOil;
    }
  }
  // A mini-game object that exists but is not running leaves both fields absent.
  if (auto* game = engine.FindObjectOfType<NoGasMiniGame>(); game && game->isRunning) {
    s.miniGameHits = game->tryNum;
    // The horizontal distance less half the target's width: pointer at 30, target at 10 and width
    // 50 give 20 - 25 = -5, inside; a pointer at 50 gives 40 - 25 = 15, outside.
    if (game->pointer && game->target)
      s.miniGameGap = std::fabs(game->pointer->anchoredPosition().x - game->target->anchoredPosition().x) -
                      game->targetCurrSizeX / 2.0f;
  }
  if (Progress* p = Progress::Instance()) {
    s.progress = p->FillAmount();
    s.count = p->currentCount;
    s.maxCount = p->maxCount;
  }
  return s;
}

const std::vector<std::string>& StateFieldNames() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const auto& f : kFields) n.emplace_back(f.name);
    return n;
  }();
  return names;
}

std::optional<ValueType> StateFieldType(std::string_view field) {
  for (const auto& f : kFields)
    if (field == f.name) return f.type;
  // Nothing here means the name is unknown, whereas StateField also returns nothing for a known
  // field that is absent now.
  return std::nullopt;
}

std::optional<Literal> StateField(const RunState& s, std::string_view f) {
  // Booleans become 1 or 0 to match their Int type in kFields.
  auto b = [](bool v) { return Int(v ? 1 : 0); };
  if (f == "scene") return Text(s.scene);
  if (f == "level") return Int(s.level);
  if (f == "money") return Int(s.money);
  if (f == "prestige") return Int(s.prestige);
  if (f == "Long") return Int(s.Long);
  if (f == "Oil") return Int(s.Oil);
  if (f == "Power") return Int(s.Power);
  if (f == "Size") return Int(s.Size);
  if (f == "earnings") return Opt(s.earnings, Int);
  if (f == "progress") return Opt(s.progress, Float);
  if (f == "count") return Opt(s.count, Int);
  if (f == "maxCount") return Opt(s.maxCount, Int);
  if (f == "fuel") return Opt(s.fuel, Float);
  if (f == "maxFuel") return Opt(s.maxFuel, Float);
  if (f == "canMove") return Opt(s.canMove, b);
  if (f == "finised") return Opt(s.finised, b);
  if (f == "windowActive") return Opt(s.windowActive, b);
  if (f == "miniGameHits") return Opt(s.miniGameHits, Int);
  if (f == "miniGameGap") return Opt(s.miniGameGap, Float);
  if (f == "timeScale") return Float(s.timeScale);
  if (f == "cameras") return Int(s.cameras);
  if (f == "uiAlpha") return Opt(s.uiAlpha, Float);
  return std::nullopt;
}

std::string ToJson(const RunState& s) {
  // ordered_json keeps the order of insertion, where the plain json type would sort the keys by
  // name. A playback compares this text with the recorded one, so the order matters.
  nlohmann::ordered_json j;
  // An absent value is written as null, so every key is present in every line. The type test sends
  // only doubles through Rounded; a count of 3 would otherwise come out as 3.0.
  auto put = [&](const char* name, const auto& v) {
    if (!v) j[name] = nullptr;
    else if constexpr (std::is_same_v<std::decay_t<decltype(*v)>, double>) j[name] = Rounded(*v);
    else j[name] = *v;
  };
  j["scene"] = s.scene;
  j["level"] = s.level;
  j["money"] = s.money;
  put("earnings", s.earnings);
  put("progress", s.progress);
  put("count", s.count);
  put("maxCount", s.maxCount);
  put("fuel", s.fuel);
  put("maxFuel", s.maxFuel);
  put("canMove", s.canMove);
  put("finised", s.finised);
  put("windowActive", s.windowActive);
  j["prestige"] = s.prestige;
  j["Long"] = s.Long;
  j["Oil"] = s.Oil;
  j["Power"] = s.Power;
  j["Size"] = s.Size;
  put("miniGameHits", s.miniGameHits);
  put("miniGameGap", s.miniGameGap);
  // `put` takes optionals only, so this plain double is rounded here: 0.123456 becomes 0.1235.
  j["timeScale"] = Rounded(s.timeScale);
  j["cameras"] = s.cameras;
  put("uiAlpha", s.uiAlpha);
  return j.dump();
}

}  // namespace cubedig::script
