#include "game/level/MapCreatorEditor.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "game/run/RunModes.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/foundation/SingletonMB.h"
#include "game/level/CubeTurns.h"
#include "game/level/LevelOrientation.h"
#include "game/level/Map.h"
#include "game/level/Progress.h"
#include "game/level/SaveKeys.h"

namespace cubedig {

namespace {

// Tags are compared and assigned 6,400 times per generation; build the
// strings once.
const std::string kFinish = "Finish";
const std::string kUntagged = "Untagged";

// Non-negative remainder: a corrupted save must never index outside a list.
size_t Wrap(long long i, size_t n) {
  long long m = static_cast<long long>(n);
  long long r = i % m;
  return static_cast<size_t>(r < 0 ? r + m : r);
}

LevelPresetRef Pick(const std::vector<LevelPresetRef>& list, int level) {
  if (list.empty()) return nullptr;
  return list[Wrap(level, list.size())];
}

}  // namespace

void MapCreatorEditor::Start() {
  // Looked up once: a search walks every cube of the wall.
  orientation_ = engine().FindObjectOfType<LevelOrientation>();
  orientationSearched_ = true;
  blocksPoses.clear();
  if (_parent) {
    blocksPoses.reserve(static_cast<size_t>(_parent->childCount()));
    for (engine::Transform* child : _parent->children()) blocksPoses.push_back(child->localPosition());
  }
  GetCurrentLevel(PlatformPrefs::GetInt(LevelKeys::LastLevelIndex, 0));
}

void MapCreatorEditor::GetCurrentLevel(int lastLevelIndex) {
  if (_levelPresets.empty()) {
    engine::Log::Error("MapCreatorEditor: the main level list is empty");
    return;
  }
  if (PlatformPrefs::GetCount(LevelKeys::Level, LevelKeys::kMaxLevel) == 0) {
    Show(0, _levelPresets[0]);
    return;
  }
  const long long i = static_cast<long long>(lastLevelIndex) + 1;
  // thisLevelIndex keeps growing with the save; it is clamped only where
  // it would no longer fit.
  const int index = i > INT32_MAX ? INT32_MAX : static_cast<int>(i);
  Show(index, _levelPresets[Wrap(i, _levelPresets.size())]);
}

void MapCreatorEditor::LevelChosen(int index, LevelPresetRef preset) {
  if (!preset) return;
  Show(index, preset);
}

void MapCreatorEditor::Show(int index, const LevelPresetRef& preset) {
  thisLevelIndex = index;
  CurrentLevel = preset;
  GenerateLevel();
}

cubedig::Map* MapCreatorEditor::Map() const { return _map.Get(); }

bool MapCreatorEditor::IsDrawing() const { return PlatformPrefs::GetInt(LevelKeys::IsDrawingLevel, 0) == 1; }

void MapCreatorEditor::ResetCubes() {
  if (!_parent) return;
  for (engine::Transform* child : _parent->children()) {
    child->gameObject().SetTag("Untagged");
    child->gameObject().SetActive(false);
  }
}

void MapCreatorEditor::GenerateLevel() {
  engine::Engine& e = engine();
  engine::Random& rng = e.random();
  // Unchanged poses are left alone: moving the wall object re-marks its
  // whole subtree of cubes.
  const engine::Vec3 mirrored(-1.0f, 1.0f, 1.0f);
  if (transform().localScale() != mirrored) transform().SetLocalScale(mirrored);

  if (_parent) {
    const auto& children = _parent->children();
    const size_t n = std::min(children.size(), blocksPoses.size());
    for (size_t k = 0; k < n; ++k) {
      engine::Transform* cube = children[k];
      engine::GameObject& go = cube->gameObject();
      const engine::Quat turn = CubeTurns::Draw(rng, 12);
      // The wall list turns every intact cube again right after; the first
      // turn only shows without one. Most cubes are still at rest from the
      // last run, and a pose set to what it is changes nothing.
      if (!_map) cube->SetLocalPositionAndRotation(blocksPoses[k], turn);
      else if (cube->localPosition() != blocksPoses[k]) cube->SetLocalPosition(blocksPoses[k]);
      if (!go.activeSelf()) go.SetActive(true);
      // An intact cube never has a free body (knocking it loose retags it),
      // so only the others need their body parked.
      if (!go.CompareTag(kFinish)) {
        go.SetTag(kFinish);
        if (auto* body = go.GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
      }
    }
  }

  const bool duel = RunModes::Of(*this).duel;
  const int L = duel ? 0 : PlatformPrefs::GetCount(LevelKeys::Level, LevelKeys::kMaxLevel);
  const bool optimised = Preloader::OptimizationConfig.IsEnabled;
  auto listMaterial = [optimised](const LevelPresetRef& p) { return optimised ? p->OptimizedMaterial : p->Material; };

  LevelPresetRef P;
  std::shared_ptr<engine::Material> material;
  if (RunModes::Of(*this).bonusLevelActive && _bonuslevelPreset) {
    P = _bonuslevelPreset;
    material = P->Material;
    IsBonusLevel = true;
  } else {
    IsBonusLevel = false;
    // An empty variant list falls back to the main list's preset.
    if (Preloader::StartingPositionConfig.IsEnabled && !duel && !_levelPresetsStartPosAB.empty()) {
      P = Pick(_levelPresetsStartPosAB, L);
      material = listMaterial(P);
    } else if (!Preloader::RailDigging.IsEnabled || duel || _levelPresetsRailsAB.empty()) {
      if (Preloader::HouseLevelConfig.IsEnabled && !_levelPresetsAB.empty()) {
        P = Pick(_levelPresetsAB, L);
        material = listMaterial(P);
      } else {
        P = CurrentLevel;
        if (P) material = P->OptimizedMaterial;
      }
    } else {
      P = Pick(_levelPresetsRailsAB, L);
      material = listMaterial(P);
    }
    if (L == 0 && !duel && Preloader::MinecraftLevelConfig.IsEnabled && _minecraftlevelPreset) {
      P = _minecraftlevelPreset;
      material = listMaterial(P);
    }
    // The player's drawing takes the place of the next picture without
    // using it up: the list goes on where it was once the drawing is dug.
    if (!duel && _DrawMyLevelPreset && _DrawMyLevelPreset->Sprite && IsDrawing()) {
      P = _DrawMyLevelPreset;
      material = listMaterial(P);
      thisLevelIndex = PlatformPrefs::GetInt(LevelKeys::LastLevelIndex, 0);
    }
  }
  if (!P || !P->Sprite) {
    engine::Log::Error("MapCreatorEditor: no level preset to show");
    return;
  }

  material_ = material;
  if (_simpleMeshRen) {
    _simpleMeshRen->material = material;
    _simpleMeshRen->picture = material && material->mainTexture ? material->mainTexture : P->Sprite;
  }
  CurrentLevel = P;
  _currentSprite = P->Sprite;
  if (transform().position() != P->LevelPosition) transform().SetPosition(P->LevelPosition);
  levelPosType = P->LevelPosType;
  _level = L;

  const int w = m_GeneratedLevelSize.x;
  const int h = m_GeneratedLevelSize.y;
  // Built in a list of its own that the mesh then takes over: handing the
  // mesh a copy would copy all 153,600 entries again.
  std::vector<engine::Vec2> uvs;
  uvs.reserve(static_cast<size_t>(w * h * kVerticesPerCube));
  trashHolder.clear();
  engine::Log::Message("SIZE: " + std::to_string(h) + " " + std::to_string(w));

  // Straight from the pixel buffer: the picture was checked to be at least
  // 10 pixels per cell when it was loaded, but a smaller one still never
  // reads outside its pixels (coordinates are clamped).
  const engine::Texture& picture = *P->Sprite;
  const int pw = picture.width(), ph = picture.height();
  const uint8_t* pixels = picture.pixels().data();
  const int renderedCubes = _simpleMeshRen ? _simpleMeshRen->cubeCount() : 0;
  for (int y = 0; y < h; ++y) {
    const int py = std::min(10 * y + 5, ph - 1);
    for (int x = 0; x < w; ++x) {
      const int px = std::min(10 * x + 5, pw - 1);
      const uint8_t alpha = pixels[(static_cast<size_t>(py) * static_cast<size_t>(pw) + static_cast<size_t>(px)) * 4 + 3];
      engine::Vec2 uv;
      if (alpha != 0) {
        uv = {X * static_cast<float>(x) + 0.006f, Y * static_cast<float>(y) + 0.006f};
      } else {
        trashHolder.emplace_back(static_cast<float>(x), static_cast<float>(y));
        uv = {0.0f, 1.0f};
      }
      uvs.insert(uvs.end(), kVerticesPerCube, uv);
      // A cube's UV depends only on its cell and whether it is shown, so
      // most stay the same from one picture to the next; the renderer
      // queues every change it is told of.
      const int k = x + w * y;
      if (renderedCubes > k && _simpleMeshRen->uv(k) != uv) _simpleMeshRen->SetUv(k, uv);
    }
  }
  const int hiddenCount = static_cast<int>(trashHolder.size());
  engine::Log::Message("TRASH HOLDER COUNT " + std::to_string(hiddenCount));
  engine::Log::Message("ACTIVE PIXELS " + std::to_string(w * h - hiddenCount));

  if (_parent) {
    const int childCount = _parent->childCount();
    for (const engine::Vec2& cell : trashHolder) {
      const int k = static_cast<int>(cell.x) + w * static_cast<int>(cell.y);
      if (k >= childCount) continue;
      engine::Transform* cube = _parent->GetChild(k);
      cube->SetLocalPosition({0.0f, 0.0f, -1.0f});
      cube->gameObject().SetTag(kUntagged);
      cube->gameObject().SetActive(false);
    }
  }

  if (_simpleMesh) _simpleMesh->SetUVs(std::move(uvs));

  if (_map) _map->Processs();
  if (IsBonusLevel)
    if (auto* progress = SingletonMB<Progress>::Instance()) progress->SetMaxCount(w * h - hiddenCount);
  if (!orientationSearched_) orientation_ = e.FindObjectOfType<LevelOrientation>();
  if (orientation_) orientation_->DetermineLevelPosType(levelPosType);
}

}  // namespace cubedig
