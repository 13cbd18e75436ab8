/*
 * Turns a level position type into scene changes: DetermineLevelPosType shows one excavator model,
 * sets belts, boards and mirroring, and records the arm's mount in RunState. Listeners hear
 * levelSideChosen before the excavators and boards change and armMounted after, so the mount is
 * written first. Unset references are skipped without a report. In a duel only the rail excavator
 * is hidden and neither event fires.
 */
#include "game/level/LevelOrientation.h"

#include "engine/ui/RectTransform.h"
#include "game/run/RunEvents.h"
#include "game/run/RunModes.h"
#include "game/run/RunState.h"

namespace cubedig {

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
void PlaceBoard(const engine::Ref<engine::Transform>& board, engine::Vec3 p) {
  if (board) board->SetLocalPosition(p);
}

}  // namespace

// The mount takes the stick's world position but its local rotation, and the tank is placed the
// same way. If the stick is unset, RunState keeps the mount it had.
void LevelOrientation::Place(const engine::Ref<engine::Transform>& stick, const engine::Ref<engine::Transform>& tank) {
  if (stick) RunState::Of(*this).armMount = RunState::ArmMount{stick->position(), stick->localRotation()};
  if (tank && OilTank) {
    OilTank->transform().SetPosition(tank->position());
    OilTank->transform().SetLocalRotation(tank->localRotation());
  }
}

// Left and right swap: anchors, pivot and the offset from the anchor turn
// over the screen's vertical centre line; sizes and the contents stay.
void LevelOrientation::MirrorMenu(bool mirrored) {
  // Mirroring is its own inverse, so a second pass with the same flag would turn the menu back;
  // menuMirrored_ lets through only real changes of side.
  if (mirrored == menuMirrored_) return;
  menuMirrored_ = mirrored;
  for (const auto& ref : _mirroredMenu) {
    engine::RectTransform* rt = ref.Get();
    if (!rt) continue;
    const engine::Vec2 min = rt->anchorMin(), max = rt->anchorMax(), pivot = rt->pivot();
    const engine::Vec2 pos = rt->anchoredPosition();
    // The new minimum comes from the old maximum, which keeps min.x at or below max.x: anchors
    // 0.75 to 1 become 0 to 0.25, and an offset of -40 becomes 40.
    rt->SetAnchors({1.0f - max.x, min.y}, {1.0f - min.x, max.y});
    rt->SetPivot({1.0f - pivot.x, pivot.y});
    rt->SetAnchoredPosition({-pos.x, pos.y});
  }
}

void LevelOrientation::DetermineLevelPosType(LevelPosType t) {
  if (RunModes::Of(*this).duel) {
    Show(_railExcavator, false);
    return;
  }
  Show(_blueCubeObject, t != LevelPosType::Rail);
  RunEvents::Of(*this).levelSideChosen.Invoke(t);

  // Hide all five first, so the model left from an earlier level cannot stay beside the one the
  // switch shows.
  Show(_rightExcavator, false);
  Show(_leftExcavator, false);
  Show(_archExcavator, false);
  Show(_toptExcavator, false);
  Show(_railExcavator, false);

  const engine::Vec3 one(1.0f), mirrored(-1.0f, 1.0f, 1.0f);
  auto layout = [&](engine::Vec3 scale, engine::Vec3 position) {
    if (_map) {
      _map->SetLocalScale(scale);
      _map->SetLocalPosition(position);
    }
  };
  switch (t) {
    case LevelPosType::Right:
      Show(_rightExcavator, true);
      Show(_leftTreadmill, false);
      Show(_rightTreadmill, true);
      Place(_rightStickTransform, _rightOilTankTransform);
      PlaceBoard(_leftBoard, {-3.48f, 5.27f, 0.0f});
      PlaceBoard(_rightBoard, {11.16f, 5.27f, 0.0f});
      layout(one, engine::Vec3(0.0f));
      // The map and the level object flip separately: Right mirrors the level object, Left the
      // map, the other sides neither. Each case sets both scales, which undoes the previous
      // level's.
      if (_levelObject) _levelObject->SetLocalScale(mirrored);
      break;
    case LevelPosType::Left:
      Show(_leftExcavator, true);
      Show(_leftTreadmill, true);
      Show(_rightTreadmill, false);
      Place(_leftStickTransform, _leftOilTankTransform);
      PlaceBoard(_leftBoard, {-12.87f, 5.27f, 0.0f});
      PlaceBoard(_rightBoard, {2.48f, 5.27f, 0.0f});
      if (_left2Board) {
        PlaceBoard(_left2Board, {-13.81f, 2.84f, 0.0f});
        PlaceBoard(_right2Board, {5.0f, 2.84f, 0.0f});
      }
      layout(mirrored, {-1.48f, 0.0f, 0.0f});
      if (_levelObject) _levelObject->SetLocalScale(one);
      break;
    case LevelPosType::Arch:
    case LevelPosType::Top:
      Show(t == LevelPosType::Arch ? _archExcavator : _toptExcavator, true);
      Show(_leftTreadmill, true);
      Show(_rightTreadmill, true);
      if (t == LevelPosType::Arch) Place(_archStickTransform, _archOilTankTransform);
      else Place(_topStickTransform, _topOilTankTransform);
      PlaceBoard(_leftBoard, {-7.0f, 5.27f, 0.0f});
      PlaceBoard(_rightBoard, {7.0f, 5.27f, 0.0f});
      layout(one, engine::Vec3(0.0f));
      if (_levelObject) _levelObject->SetLocalScale(one);
      break;
    case LevelPosType::Rail:
      Show(_railExcavator, true);
      Show(_leftTreadmill, false);
      Show(_rightTreadmill, true);
      // Rail has no tank marker of its own and uses the top one.
      Place(_railStickTransform, _topOilTankTransform);
      PlaceBoard(_leftBoard, {-7.0f, 5.27f, 0.0f});
      PlaceBoard(_rightBoard, {20.0f, 5.27f, 0.0f});
      if (_right2Board) _right2Board->SetLocalPosition(_right2Board->localPosition() + engine::Vec3(10.0f, 0.0f, 0.0f));
      layout(one, engine::Vec3(0.0f));
      if (_levelObject) _levelObject->SetLocalScale(one);
      break;
  }
  MirrorMenu(t == LevelPosType::Left);
  // The arm is rebuilt at the side's mount.
  RunEvents::Of(*this).armMounted.Invoke();
}

}  // namespace cubedig
