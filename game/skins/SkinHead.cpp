/*
 * Turns a skin's catalogue look into a spinning head and hides that head when an arm shows extra
 * saws. BuildSkinHead looks the model up, lets its builder add the parts, then adds one looping
 * clip driven by the model's turn time and its named moving parts. Hiding goes by the part names,
 * so they tie the two halves together.
 */
#include "game/skins/SkinHead.h"

#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "game/run/RunEvents.h"
#include "game/skins/SkinHeadModels.h"

namespace cubedig {

namespace {

using engine::Vec3;

void AddSpin(engine::GameObject& head, const SkinHeadModels::Model& model) {
  const float t = model.turnSeconds;
  auto clip = std::make_shared<engine::AnimationClip>("Spin", t, true);
  clip->AddTrack("", engine::AnimProperty::LocalEulerAngles,
                 {{0.0f, Vec3(0, 0, 0)}, {t * 0.5f, Vec3(0, 0, -180)}, {t, Vec3(0, 0, -360)}});
  // This part hangs under the turning head, so it needs two turns forward to cancel the head's one
  // turn back: +720 - 360 leaves +360, the same speed the other way.
  if (!model.counterPart.empty())
    clip->AddTrack(model.counterPart, engine::AnimProperty::LocalEulerAngles,
                   {{0.0f, Vec3(0, 0, 0)}, {t * 0.5f, Vec3(0, 0, 360)}, {t, Vec3(0, 0, 720)}});
  if (!model.punchPart.empty()) {
    std::vector<engine::AnimationKey> keys;
    // Four punches a turn, each out 0.22 along z and back by the next start. With t = 1.6 they
    // start at 0, 0.4, 0.8 and 1.2 and reach full stretch 0.096 later.
    for (int i = 0; i < 4; ++i) {
      const float start = t * 0.25f * static_cast<float>(i);
      keys.push_back({start, Vec3(0.0f)});
      keys.push_back({start + t * 0.06f, Vec3(0.0f, 0.0f, 0.22f)});
    }
    // Brings the last punch home, so the loop restarts from the rest position.
    keys.push_back({t, Vec3(0.0f)});
    clip->AddTrack(model.punchPart, engine::AnimProperty::LocalPosition, std::move(keys));
  }
  auto& anim = head.AddComponent<engine::Animator>();
  anim.AddFloat("speed", 1.0f);
  anim.AddState("Spin", clip, 1.0f, "speed");
}

}  // namespace

void BuildSkinHead(engine::GameObject& head, const Item& skin) {
  const SkinHeadModels::Model* model = SkinHeadModels::Find(skin.HeadModel);
  if (!model) {
    engine::Log::Warning("Skin " + skin.ID + ": no head model \"" + skin.HeadModel + "\", the classic saw stands in");
    // This result is used without a null check, so the "classic_saw" row must stay in the model
    // table.
    model = SkinHeadModels::Find("classic_saw");
  }
  SkinKit kit(head);
  model->build(kit, SkinHeadModels::PaintOf(skin));
  AddSpin(head, *model);
}

engine::Prefab SkinHeadPrefab(ItemRef skin) {
  const std::string name = skin ? skin->ID + " Head" : std::string("Skin Head");
  return engine::Prefab{name, [skin](engine::GameObject& root) {
                          if (skin) BuildSkinHead(root, *skin);
                        }};
}

void HideSkinHead(engine::GameObject& arm) {
  // The head is the arm's second child; its single head is the "Saw" model
  // or a skin's head built in its place (named "<id> Head").
  if (arm.transform().childCount() < 2) return;
  engine::Transform& head = *arm.transform().GetChild(1);
  for (int i = 0; i < head.childCount(); ++i) {
    engine::GameObject& part = head.GetChild(i)->gameObject();
    const std::string& name = part.name();
    // " Head" is five characters, and the longer-than-five test asks for an id before it: "ruby
    // Head" matches, a bare " Head" does not.
    const bool single = name == "Saw" || (name.size() > 5 && name.compare(name.size() - 5, 5, " Head") == 0);
    if (single) part.SetActive(false);
  }
}

// Acts on the announced arm at that moment; a head built later stays visible until the next
// announcement.
void HideSkinHeadsUnderExtraSaws(engine::Scene& scene, const engine::Object& owner) {
  engine::Listen(RunEvents::Of(scene).extraSawsShown, owner, [](engine::GameObject& arm) { HideSkinHead(arm); });
}

}  // namespace cubedig
