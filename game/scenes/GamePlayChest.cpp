/*
 * Builds the gameplay scene's key, gem and chest-room objects in code, with no scene asset behind
 * them. The prefabs are build functions that fill a root object when run, so the key, gem and
 * chest room are described here and made later through the spawner and the keys manager. The key
 * bar, the gem panel and its counter are made at once under the run's display. BuildGamePlayChest
 * ties these together: it hands the prefabs over, collects pointers to the live parts in a
 * GamePlayChest and registers the chest room as a stop on the way to the next level. The reward
 * tables must be loaded before it runs, since the room's pictures and limits come from them.
 */
#include "game/scenes/GamePlayChest.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/UIAudio.h"
#include "game/chest/BestRewardArea.h"
#include "game/chest/Chest.h"
#include "game/chest/ChestArea.h"
#include "game/chest/ChestArt.h"
#include "game/chest/ChestHidder.h"
#include "game/chest/ChestRewardTables.h"
#include "game/chest/ChestRoomAdapter.h"
#include "game/chest/ChestRoomKeysManager.h"
#include "game/chest/ChestRoomRewardsController.h"
#include "game/chest/ChestRoomView.h"
#include "game/chest/ChestVisual.h"
#include "game/chest/GemShopView.h"
#include "game/chest/GemSpawner.h"
#include "game/chest/GemsCounter.h"
#include "game/chest/KeyArea.h"
#include "game/chest/KeyCanvas.h"
#include "game/chest/KeyCollectable.h"
#include "game/economy/ShopArt.h"
#include "game/excavator/FuelSellArt.h"
#include "game/foundation/Preloader.h"
#include "game/foundation/SceneNames.h"
#include "game/level/Map.h"
#include "game/level/MapCreatorEditor.h"
#include "game/run/AfterLevel.h"
#include "game/scenes/GamePlayHud.h"
#include "game/scenes/GamePlayWorld.h"
#include "game/scenes/SceneKit.h"
#include "game/ui/ButtonWithIcon.h"
#include "game/ui/OldGenericRewardAnimator.h"
#include "game/scenes/RewardFx.h"
#include "game/excavator/Money.h"

namespace cubedig {
namespace {

using engine::AnimProperty;
using engine::Color;
using engine::TextAlignment;
using engine::Vec2;
using engine::Vec3;
using SceneKit::Fill;
using SceneKit::MenuButton;
using SceneKit::Node;
using SceneKit::Rgb;
using SceneKit::Stretch;
using SceneKit::Text;
using SceneKit::TextKey;

// Shared by the chest room's backdrop and the gem panel. The alpha of 242 out of 255 lets a trace
// of the scene show through.
const Color kShade = Rgb(16, 10, 30, 242);
const Color kGold = Rgb(255, 206, 48);
const Color kCream = Rgb(255, 240, 210);

// Adds a picture that never takes a click, so icons and badges laid over a button leave the press
// to that button. A null sprite is allowed: the chest's reward picture and the best reward start
// that way and keep the returned image to be filled later.
engine::Image& Picture(engine::GameObject& go, std::shared_ptr<engine::Sprite> sprite) {
  auto& img = go.AddComponent<engine::Image>();
  img.SetSprite(std::move(sprite));
  img.preserveAspect = true;
  img.raycastTarget = false;
  return img;
}

// Makes a clip with a single track. An empty path animates the object that carries the animator,
// which is how the hidder scales its own root; clips that need several tracks are put together by
// hand instead.
std::shared_ptr<engine::AnimationClip> Clip(const char* name, float length, const char* path, AnimProperty p,
                                            std::vector<engine::AnimationKey> keys, bool loop = false) {
  auto clip = std::make_shared<engine::AnimationClip>(name, length, loop);
  clip->AddTrack(path, p, std::move(keys));
  return clip;
}

// ---- the chest and what comes out of it

engine::Prefab HidderPrefab(bool withAmount) {
  // The flag is captured by value because the build function runs after this call has returned.
  // With an amount the picture shrinks from 150 to 110 and moves up 18 to make room for the text
  // below it; without one, hidder.text is not set here.
  return engine::Prefab{withAmount ? "ChestHidderText" : "ChestHidderBig", [withAmount](engine::GameObject& root) {
    engine::Engine& e = root.engine();
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SetAnchorMin({0.5f, 0.5f});
    rect.SetAnchorMax({0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition({0, 62});
    rect.SetSizeDelta({180, 180});
    engine::GameObject& glow = Node(e, "Glow", root.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                    {230, 230});
    Picture(glow, ChestArt::Glow());
    engine::GameObject& pic = Node(e, "Picture", root.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                   withAmount ? Vec2{0, 18} : Vec2{0, 0}, withAmount ? Vec2{110, 110} : Vec2{150, 150});
    auto& hidder = root.AddComponent<ChestHidder>();
    hidder.image = &Picture(pic, nullptr);
    if (withAmount) {
      engine::Label& amount = Text(e, root.transform(), "Amount", "", 46, TextAlignment::Center, Color::White(),
                                   {0, 0}, {1, 0}, {0, -36}, {0, 30});
      amount.SetBold(true);
      hidder.text = &amount;
    }
    auto& anim = root.AddComponent<engine::Animator>();
    anim.AddTrigger("Open");
    // Scale zero keeps the reward unseen without deactivating the object, so its animator can
    // still receive Open. The pop then grows from 0.2 to 1.18 at 0.22 s and settles at exactly 1
    // at 0.35 s.
    const int hidden = anim.AddState("Hidden", Clip("Hidden", 0.1f, "", AnimProperty::LocalScale, {{0, Vec3(0)}}));
    const int shown = anim.AddState(
        "Shown", Clip("Shown", 0.35f, "", AnimProperty::LocalScale,
                      {{0, Vec3(0.2f)}, {0.22f, Vec3(1.18f)}, {0.35f, Vec3(1.0f)}}));
    anim.AddTransition(hidden, shown, {{"Open"}});
    hidder.animator = &anim;
  }};
}

// The root holds the click area and the logic, while everything that moves sits under Shake. The
// animation can therefore tilt and squash the chest without moving the area that takes the press.
// The clips find their targets by the paths "Shake" and "Shake/Lid", so renaming or reparenting
// those nodes means changing the tracks as well.
engine::Prefab ChestPrefab() {
  return engine::Prefab{"Chest", [](engine::GameObject& root) {
    engine::Engine& e = root.engine();
    root.AddComponent<engine::RectTransform>().SetSizeDelta({220, 170});
    // Catches the click over the whole chest; the look sits above it.
    auto& hit = Fill(root, Color(1, 1, 1, 0));
    auto& button = root.AddComponent<engine::Button>();
    button.SetTargetGraphic(&hit);
    root.SetTag(UIAudio::kButtonTag);

    // The pivot is at the bottom centre, so tilting and squashing happen about the chest's base
    // and it seems to stay on the ground. The lid is a child, so it follows these moves and adds
    // its own turn.
    engine::GameObject& shake = Node(e, "Shake", root.transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 0},
                                     {220, 170});
    // Centred at 112 with a height of 40, it spans 92 to 132, while the body made after it reaches
    // 130. Almost all of it is hidden behind the body and the lid until the lid swings up.
    engine::GameObject& inside = Node(e, "Inside", shake.transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 112},
                                      {196, 40});
    Picture(inside, ChestArt::ChestInside());
    engine::GameObject& body = Node(e, "Body", shake.transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 0}, {220, 130});
    Picture(body, ChestArt::ChestBody());
    // Hinged at its back left corner.
    engine::GameObject& lid = Node(e, "Lid", shake.transform(), {0.5f, 0}, {0.5f, 0}, {0.04f, 0.1f},
                                   {-101, 114}, {220, 90});
    Picture(lid, ChestArt::ChestLid());

    auto& anim = root.AddComponent<engine::Animator>();
    for (const char* t : {ChestVisual::kReset, ChestVisual::kOpen, ChestVisual::kGiggle}) anim.AddTrigger(t);
    // Sets every property that the other two clips change: the lid's angle, and the angle and
    // scale of Shake. Reset can arrive in any state, so a property added to Giggle or Opened needs
    // its rest value here too, or a reused chest could keep its last pose.
    auto closed = std::make_shared<engine::AnimationClip>("Closed", 0.1f);
    closed->AddTrack("Shake/Lid", AnimProperty::LocalEulerAngles, {{0, Vec3(0)}});
    closed->AddTrack("Shake", AnimProperty::LocalEulerAngles, {{0, Vec3(0)}});
    closed->AddTrack("Shake", AnimProperty::LocalScale, {{0, Vec3(1)}});
    auto giggle = std::make_shared<engine::AnimationClip>("Giggle", 0.5f);
    giggle->AddTrack("Shake", AnimProperty::LocalEulerAngles,
                     {{0, Vec3(0)}, {0.08f, Vec3(0, 0, 5)}, {0.18f, Vec3(0, 0, -5)}, {0.28f, Vec3(0, 0, 3)},
                      {0.38f, Vec3(0, 0, -2)}, {0.5f, Vec3(0)}});
    giggle->AddTrack("Shake/Lid", AnimProperty::LocalEulerAngles,
                     {{0, Vec3(0)}, {0.12f, Vec3(0, 0, 6)}, {0.3f, Vec3(0)}});
    auto open = std::make_shared<engine::AnimationClip>("Opened", 0.45f);
    // The lid first dips to -6 degrees as a wind-up, then swings to 26 and stays there, since the
    // clip does not loop and its last key is the open pose.
    open->AddTrack("Shake/Lid", AnimProperty::LocalEulerAngles,
                   {{0, Vec3(0)}, {0.1f, Vec3(0, 0, -6)}, {0.45f, Vec3(0, 0, 26)}});
    open->AddTrack("Shake", AnimProperty::LocalScale,
                   {{0, Vec3(1)}, {0.1f, Vec3(1.08f, 0.92f, 1)}, {0.25f, Vec3(0.96f, 1.06f, 1)}, {0.45f, Vec3(1)}});
    // A constant zero angle looks needless but matters when the chest is opened in the middle of a
    // giggle: it straightens a Shake node that may be tilted by up to 5 degrees at that moment.
    open->AddTrack("Shake", AnimProperty::LocalEulerAngles, {{0, Vec3(0)}});
    const int sClosed = anim.AddState(ChestVisual::kClosedState, closed);
    const int sGiggle = anim.AddState("Giggle", giggle);
    const int sOpen = anim.AddState("Opened", open);
    // Open is accepted both at rest and during a giggle, so a press is not lost while the chest
    // wobbles. Giggle returns to closed with no trigger, and the only way out of Opened is Reset,
    // through the any-state transition.
    anim.AddTransition(sClosed, sGiggle, {{ChestVisual::kGiggle}});
    anim.AddTransition(sGiggle, sClosed, {}, 0.05f, 1.0f);
    anim.AddTransition(sClosed, sOpen, {{ChestVisual::kOpen}});
    anim.AddTransition(sGiggle, sOpen, {{ChestVisual::kOpen}});
    anim.AddTransition(engine::Animator::kAnyState, sClosed, {{ChestVisual::kReset}});

    auto& trigger = root.AddComponent<ChestAnimationTrigger>();
    auto& visual = root.AddComponent<ChestVisual>();
    visual.animator = &anim;
    visual.trigger = &trigger;
    // Equal to the length of the Opened clip, 0.45 s. Change the two together, or the chest counts
    // as opened before or after the lid has come to rest.
    visual.openedAfter = 0.45f;
    auto& chest = root.AddComponent<Chest>();
    engine::GameObject& focus = ButtonWithIcon::BuildFocusFrame(root);
    focus.SetActive(false);
    chest.focusFrame = &focus;
    chest.chestVisual = &visual;
    chest._button = &button;
    chest.chestHidderBig = HidderPrefab(false);
    chest.chestHidderText = HidderPrefab(true);
  }};
}

// Lays the lit and unlit pictures over each other at full size and lets KeyVisual choose between
// them. SetKeyEnable comes last, once both pointers are set, so a new icon starts unlit.
engine::Prefab KeyIconPrefab() {
  return engine::Prefab{"KeyIcon", [](engine::GameObject& root) {
    engine::Engine& e = root.engine();
    root.AddComponent<engine::RectTransform>().SetSizeDelta({96, 96});
    engine::GameObject& unlit = Stretch(e, "Unlit", root.transform());
    Picture(unlit, ChestArt::Key(false));
    engine::GameObject& lit = Stretch(e, "Lit", root.transform());
    Picture(lit, ChestArt::Key(true));
    auto& key = root.AddComponent<KeyVisual>();
    key.lit = &lit;
    key.unlit = &unlit;
    key.SetKeyEnable(false);
  }};
}

// Works on a copy and sets its picture from the reward type. The loaded tables are shared and
// const, so they keep their entries as read and only the room's copies carry sprites.
RewardInfo Dressed(RewardInfo r) {
  r.sprite = ChestArt::RewardPicture(r.rewardType);
  return r;
}

// Keeps the order and the number of entries, duplicates included; an empty list gives an empty
// list.
std::vector<RewardInfo> Dressed(const std::vector<RewardInfo>& list) {
  std::vector<RewardInfo> out;
  for (const RewardInfo& r : list) out.push_back(Dressed(r));
  return out;
}

// Builds the room from back to front, then adds the rewards controller, the view and the adapter,
// which take pointers to the parts made before them. The tables are only read during the build:
// the reward lists are copied into the components, each with its picture filled in.
void BuildRoom(engine::GameObject& root, const ChestRewardTables& tables) {
  engine::Engine& e = root.engine();
  root.AddComponent<engine::RectTransform>();
  auto& scaler = root.AddComponent<engine::CanvasScaler>();
  scaler.referenceResolution = {1920.0f, 1080.0f};
  // Half way between matching width and matching height, so a screen wider or narrower than 16:9
  // shares the difference between both instead of following one side.
  scaler.matchWidthOrHeight = 0.5f;
  // Over the gameplay interface, under nothing.
  root.AddComponent<engine::Canvas>().sortingOrder = 60;
  auto& group = root.AddComponent<engine::CanvasGroup>();
  root.AddComponent<engine::AudioSource>().playOnAwake = false;

  engine::GameObject& back = Stretch(e, "Backdrop", root.transform());
  Fill(back, kShade);

  TextKey(e, root.transform(), "Title", "Chest_Title", 78, TextAlignment::Center, kGold, {0, 1}, {1, 1}, {0, -130},
          {0, -30})
      .SetBold(true);
  TextKey(e, root.transform(), "Hint", "Chest_PickChest", 36, TextAlignment::Center, kCream, {0, 1}, {1, 1},
          {0, -185}, {0, -130});

  // The grid, a little left of the middle; the best reward to its right.
  engine::GameObject& gridGo = Node(e, "ChestGrid", root.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                    {-150, 0}, {740, 558});
  auto& grid = gridGo.AddComponent<engine::GridLayoutGroup>();
  // The cell is the size of the chest prefab's root. Three columns take 3 * 220 + 2 * 40 = 740 and
  // three rows take 3 * 170 + 2 * 24 = 558, exactly the size of the grid node. A chestsMax above
  // nine needs a fourth row, 752 tall, which would run into the key row below.
  grid.cellSize = {220, 170};
  grid.spacing = {40, 24};
  grid.constraint = engine::GridConstraint::FixedColumnCount;
  grid.constraintCount = 3;
  grid.childAlignment = TextAlignment::Center;
  auto& area = gridGo.AddComponent<ChestArea>();
  area.chest = ChestPrefab();
  area.chestGrid = &gridGo.transform();

  // Spans 300 to 640 from the centre. The grid's right edge is at -150 + 370 = 220, so 80 units
  // stay free between them; widening either one uses up that gap.
  engine::GameObject& bestGo = Node(e, "BestReward", root.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                    {470, 0}, {340, 420});
  auto& bestBack = bestGo.AddComponent<engine::Image>();
  bestBack.SetSprite(ShopArt::Panel(340, 420, 36.0f, Rgb(96, 62, 160), Rgb(44, 26, 90), Rgb(255, 206, 48, 200), 4.0f));
  bestBack.raycastTarget = false;
  TextKey(e, bestGo.transform(), "Caption", "Chest_BestReward", 38, TextAlignment::Center, kGold, {0, 1}, {1, 1},
          {16, -80}, {-16, -16})
      .SetBold(true);
  engine::GameObject& bestGlow = Node(e, "Glow", bestGo.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                      {0, 0}, {300, 300});
  Picture(bestGlow, ChestArt::Glow());
  engine::GameObject& bestPic = Node(e, "Picture", bestGo.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                     {0, 0}, {180, 180});
  auto& best = bestGo.AddComponent<BestRewardArea>();
  best.image = &Picture(bestPic, nullptr);
  engine::Label& bestAmount = Text(e, bestGo.transform(), "Amount", "", 56, TextAlignment::Center, Color::White(),
                                   {0, 0}, {1, 0}, {16, 24}, {-16, 100});
  bestAmount.SetBold(true);
  best.amount = &bestAmount;

  // Centred under the grid. Its top edge is at -332 + 50 = -282 and the grid ends at -279, so
  // there are only 3 units between them. The 96-unit icons just fit the height of 100.
  engine::GameObject& keysGo = Node(e, "KeyArea", root.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                    {-150, -332}, {740, 100});
  auto& row = keysGo.AddComponent<engine::HorizontalLayoutGroup>();
  row.spacing = 18;
  row.childAlignment = TextAlignment::Center;
  // Without forced expansion the icons stay together in the middle, 18 units apart, however many
  // there are, instead of being spread over the whole 740.
  row.childForceExpandWidth = false;
  row.childForceExpandHeight = false;
  auto& keys = keysGo.AddComponent<KeyArea>();
  keys.keyIcon = KeyIconPrefab();

  auto& more = MenuButton(e, root.transform(), "ChestMoreKeys", "Chest_MoreKeys", {-200, 70}, {380, 110},
                          Rgb(94, 190, 70), Rgb(50, 120, 40), {0.5f, 0});
  more.ShowActiveIcon();
  // The video badge is decoration: the keys come at the press.
  engine::GameObject& badge = Node(e, "VideoBadge", more.gameObject().transform(), {0, 1}, {0, 1}, {0.5f, 0.5f},
                                   {12, -8}, {64, 64});
  Picture(badge, ShopArt::Icon("Video"));
  auto& noThanks = MenuButton(e, root.transform(), "ChestNoThanks", "Generic_NoThanks", {220, 70}, {340, 100},
                              Rgb(88, 96, 122), Rgb(48, 54, 74), {0.5f, 0});

  auto& rewards = root.AddComponent<ChestRoomRewardsController>();
  // Each list goes to the controller separately, so a reward added to one table does not reach the
  // others. The single best reward goes to the adapter further down.
  rewards.DefaultRewardsItems = Dressed(tables.defaults);
  rewards.LengthRewardItems = Dressed(tables.length);
  rewards.GasRewardsItems = Dressed(tables.gas);
  rewards.SizeRewardsItems = Dressed(tables.size);
  rewards.PowerRewardsItems = Dressed(tables.power);

  auto& view = root.AddComponent<ChestRoomView>();
  view.chestArea = &area;
  view.keyArea = &keys;
  view.bestRewardArea = &best;
  view.keysMax = tables.keysMax;
  view.chestsMax = tables.chestsMax;
  view.chestOpenSound = engine::SoundBank::Upgrade();

  auto& adapter = root.AddComponent<ChestRoomAdapter>();
  adapter.canvasGroup = &group;
  adapter.chestRoomView = &view;
  adapter.rewards = &rewards;
  adapter.rvButton = more.btn;
  adapter.noThanksButton = noThanks.btn;
  adapter.defaultBestReward = Dressed(tables.best);
  adapter.bigGemSound = engine::SoundBank::CoinAppear();
  // The view and the adapter point at each other, so this second link can be made only once both
  // components exist.
  view.adapter = &adapter;
}

// ---- the level's pieces

std::shared_ptr<engine::Material> Glowing(Color c, Color glow, const char* name) {
  // Makes a new material on each call, so changing the colour or glow of one result leaves the
  // others alone.
  auto m = engine::Material::Lit(c, name);
  m->emission = glow;
  return m;
}

// A one-shot effect: the rate is zero, and all 40 particles come from the single burst at time 0.
engine::Prefab BurstPrefab() {
  return engine::Prefab{"KeyBurst", [](engine::GameObject& root) {
    auto& ps = root.AddComponent<engine::ParticleSystem>();
    ps.looping = false;
    ps.duration = 0.6f;
    ps.rateOverTime = 0.0f;
    ps.bursts = {{0.0f, 40}};
    ps.startSpeed = {1.5f, 3.5f};
    ps.startLifetime = {0.4f, 0.8f};
    ps.startSize = {0.06f, 0.14f};
    ps.startColorA = Rgb(255, 220, 80);
    ps.startColorB = Rgb(255, 255, 210);
    ps.gravityModifier = 0.4f;
    ps.blend = engine::BlendMode::Additive;
    // The burst removes itself. Its last particles die at 0.8 s at the latest, so 1.5 s leaves a
    // margin; a longer startLifetime must stay below this delay or the particles are cut off.
    root.engine().Destroy(&root, 1.5f);
  }};
}

}  // namespace

// The pickup in the wall is made of a root with the trigger and the logic, and children for the
// look and the glow. Only Look is animated, so spinning and bobbing never shift the place where
// the key can be collected.
engine::Prefab KeyPrefab() {
  return engine::Prefab{"ChestKey", [](engine::GameObject& root) {
    engine::Engine& e = root.engine();
    root.SetName("ChestKey");
    auto gold = Glowing(Rgb(255, 196, 40), Rgb(90, 60, 0), "Key Gold");
    // The look floats just in front of the wall; the pickup sphere stays
    // in the wall's plane, where the head's trigger passes.
    engine::GameObject& look = e.CreateGameObject("Look", &root.transform());
    look.transform().SetLocalPosition({0, 0, -0.3f});
    look.transform().SetLocalScale(engine::Vec3(2.0f));
    SceneKit::Part(look, "Bow", engine::Primitives::Cylinder(24), gold, {-0.16f, 0, 0}, {0.22f, 0.05f, 0.22f},
                   {90, 0, 0});
    SceneKit::Part(look, "Shaft", engine::Primitives::Box(), gold, {0.1f, 0, 0}, {0.34f, 0.06f, 0.06f});
    SceneKit::Part(look, "Bit1", engine::Primitives::Box(), gold, {0.22f, -0.06f, 0}, {0.05f, 0.1f, 0.05f});
    SceneKit::Part(look, "Bit2", engine::Primitives::Box(), gold, {0.14f, -0.05f, 0}, {0.04f, 0.08f, 0.05f});
    engine::GameObject& glow = e.CreateGameObject("Glow", &root.transform());
    glow.transform().SetLocalPosition({0, 0, -0.3f});
    auto& halo = glow.AddComponent<engine::ParticleSystem>();
    halo.rateOverTime = 14.0f;
    halo.startSpeed = {0.05f, 0.2f};
    halo.startLifetime = {0.6f, 1.0f};
    halo.startSize = {0.12f, 0.26f};
    halo.radius = 0.45f;
    halo.startColorA = Rgb(255, 230, 120, 200);
    halo.startColorB = Rgb(255, 255, 220, 160);
    halo.blend = engine::BlendMode::Additive;
    engine::GameObject& got = e.CreateGameObject("GetKey", &root.transform());
    got.SetActive(false);

    // The radius is in the root's units and does not follow the doubled scale of Look, so resizing
    // the picture leaves the reach of the pickup as it is.
    auto& collider = root.AddComponent<engine::SphereCollider>(0.45f);
    collider.SetIsTrigger(true);
    auto& anim = root.AddComponent<engine::Animator>();
    anim.AddTrigger("Collect");
    auto idle = std::make_shared<engine::AnimationClip>("KeyIdle", 2.0f, true);
    // The turn ends at 360 degrees, the same pose as 0, so the loop restarts without a jump. The
    // middle key at 180 makes it a steady turn at half a circle per second.
    idle->AddTrack("Look", AnimProperty::LocalEulerAngles,
                   {{0, Vec3(0, 0, 0)}, {1.0f, Vec3(0, 180, 0)}, {2.0f, Vec3(0, 360, 0)}});
    // A track sets the whole position, not an offset, so each key repeats the -0.3 depth given to
    // Look above. With a zero there the animation would pull the key back into the wall.
    idle->AddTrack("Look", AnimProperty::LocalPosition,
                   {{0, Vec3(0, 0, -0.3f)}, {1.0f, Vec3(0, 0.08f, -0.3f)}, {2.0f, Vec3(0, 0, -0.3f)}});
    anim.AddState("KeyIdle", idle);
    root.AddComponent<engine::AudioSource>().playOnAwake = false;

    auto& key = root.AddComponent<KeyCollectable>();
    key.keyCollider = &collider;
    key.particleGlow = &glow;
    key.particleGetKey = &got;
    key.particleEffect = BurstPrefab();
    key.collectSound = engine::SoundBank::CoinAppear();
  }};
}

// Only a look: no collider or behaviour is added here. The mesh has very few segments, which gives
// the flat facets of a cut stone, and the 45 degree turn brings an edge to the front.
engine::Prefab GemPrefab() {
  return engine::Prefab{"Gem", [](engine::GameObject& root) {
    auto gem = Glowing(Rgb(90, 220, 255), Rgb(40, 150, 210), "Gem");
    // In the cube's own units (one cube is 1): a low cut stone standing
    // out of the cube's face towards the viewer.
    // Larger than the cube, so that a few gems stand out on a wall of
    // thousands of cubes.
    SceneKit::Part(root, "Stone", engine::Primitives::Sphere(4, 2), gem, {0, 0, -0.9f}, {2.4f, 3.0f, 1.6f},
                   {0, 45, 0});
  }};
}

// Captures the shared pointer by value, so the tables live as long as the prefab does. It is
// dereferenced without a test when the room is built, so the caller must not pass null;
// BuildGamePlayChest checks first.
engine::Prefab ChestRoomPrefab(std::shared_ptr<const ChestRewardTables> tables) {
  return engine::Prefab{"ChestRoom", [tables](engine::GameObject& root) { BuildRoom(root, *tables); }};
}

// Loads into a fresh object and hands it over only on success. When it returns false, out keeps
// what it held before and error is what the table loader was given to fill.
bool LoadChestContent(std::shared_ptr<const ChestRewardTables>& out, std::string& error) {
  auto tables = std::make_shared<ChestRewardTables>();
  if (!LoadChestRewardTables(SceneKit::ContentPath("chest/rewards.json"), *tables, error)) return false;
  out = std::move(tables);
  return true;
}

namespace {

// The KeyCanvas component sits on the outer, full-size object and the visible bar is its child, so
// switching the bar off through root would not deactivate the component itself.
void BuildKeyBar(engine::Engine& e, engine::Transform& counters, GamePlayChest& out) {
  engine::GameObject& bar = e.CreateGameObject("KeyCanvas", &counters);
  auto& barRect = bar.AddComponent<engine::RectTransform>();
  barRect.SetAnchorMin({0, 0});
  barRect.SetAnchorMax({1, 1});
  // Under the run's progress bar.
  engine::GameObject& root = Node(e, "KeyBar", bar.transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -240},
                                  {330, 110});
  auto& back = root.AddComponent<engine::Image>();
  back.SetSprite(FuelSellArt::RoundedBar());
  back.type = engine::ImageType::Sliced;
  back.SetColor(Color(0.08f, 0.06f, 0.16f, 0.75f));
  back.raycastTarget = false;
  auto& canvas = bar.AddComponent<KeyCanvas>();
  canvas.root = &root;
  // Slots are centred at -100, 0 and 100. With a width of 90 the outer ones end at 145, inside the
  // bar's half width of 165. The same index in disabledKeys and enableKeys means the same slot, so
  // both lists must grow together. Each slot starts with only the dark key showing.
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& slot = Node(e, "Slot" + std::to_string(i), root.transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                    {0.5f, 0.5f}, {-100.0f + 100.0f * static_cast<float>(i), 0}, {90, 90});
    engine::GameObject& dark = Stretch(e, "KeyOff", slot.transform());
    Picture(dark, ChestArt::Key(false));
    engine::GameObject& lit = Stretch(e, "KeyOn", slot.transform());
    Picture(lit, ChestArt::Key(true));
    lit.SetActive(false);
    canvas.disabledKeys.emplace_back(&dark);
    canvas.enableKeys.emplace_back(&lit);
  }
  out.keyBar = &canvas;
}

// Builds the panel first because the counter on the menu needs a pointer to it to open it. The
// popups layer must exist, since it is dereferenced at once, while the menu is optional.
void BuildGems(engine::Engine& e, const GamePlayHud& hud, GamePlayChest& out) {
  // The panel over the menu, under the pause menu.
  engine::GameObject& panelGo = Stretch(e, "GemShop", *hud.layers.popups);
  Fill(panelGo, kShade);
  auto& group = panelGo.AddComponent<engine::CanvasGroup>();
  engine::GameObject& card = Node(e, "Card", panelGo.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                  {760, 560});
  auto& cardImg = card.AddComponent<engine::Image>();
  cardImg.SetSprite(ShopArt::Panel(760, 560, 40.0f, Rgb(40, 110, 170), Rgb(18, 48, 96), Rgb(150, 220, 255, 160), 4.0f));
  TextKey(e, card.transform(), "Title", "Gems_Title", 72, TextAlignment::Center, Rgb(150, 230, 255), {0, 1}, {1, 1},
          {40, -120}, {-40, -24})
      .SetBold(true);
  engine::GameObject& icon = Node(e, "GemIcon", card.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                  {0, 50}, {170, 170});
  Picture(icon, ShopArt::Icon("Gem"));
  TextKey(e, card.transform(), "Offer", "Gems_Offer", 40, TextAlignment::Center, Color::White(), {0, 0.5f},
          {1, 0.5f}, {40, -110}, {-40, -50});
  auto& get = MenuButton(e, card.transform(), "GemShopGet", "Gems_Get", {-170, 60}, {300, 100}, Rgb(94, 190, 70),
                         Rgb(50, 120, 40), {0.5f, 0});
  get.ShowActiveIcon();
  engine::GameObject& badge = Node(e, "VideoBadge", get.gameObject().transform(), {0, 1}, {0, 1}, {0.5f, 0.5f},
                                   {10, -8}, {60, 60});
  Picture(badge, ShopArt::Icon("Video"));
  auto& close = MenuButton(e, card.transform(), "GemShopClose", "Generic_Back", {170, 60}, {300, 100},
                           Rgb(88, 96, 122), Rgb(48, 54, 74), {0.5f, 0});
  auto& shop = panelGo.AddComponent<GemShopView>();
  shop._canvas = &group;
  shop.buyButton = get.btn;
  shop.closeButton = close.btn;
  out.gemShop = &shop;

  // Beside the prestige points: the third balance.
  if (!hud.menu) return;
  // Reached only when the display has a menu. Otherwise out.gemShop is set but out.gemsCounter is
  // not, and code that uses the counter has to test for it, as BindRewardAnimator does.
  engine::GameObject& pill = Node(e, "GemsCounter", hud.menu->transform(), {0.5f, 1}, {0.5f, 1}, {0, 0.5f},
                                  {430, -60}, {230, 72});
  auto& back = Fill(pill, Color(0.08f, 0.09f, 0.12f, 0.7f));
  back.SetSprite(FuelSellArt::RoundedBar());
  back.type = engine::ImageType::Sliced;
  // Tagged, the interface sound player gives it a click and a buzz.
  pill.SetTag(UIAudio::kButtonTag);
  auto& button = pill.AddComponent<engine::Button>();
  button.SetTargetGraphic(&back);
  engine::GameObject& gem = Node(e, "Gem", pill.transform(), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {42, 0}, {56, 56});
  Picture(gem, ShopArt::Icon("Gem"));
  // The text area starts at 74 because the gem picture, 56 wide and centred at 42, ends at 70.
  // Long amounts are centred in what remains and do not slide under the icon.
  engine::Label& amount = Text(e, pill.transform(), "Amount", "0", 46, TextAlignment::Center, Rgb(150, 230, 255),
                               {0, 0}, {1, 1}, {74, 4}, {-14, -4});
  amount.SetBold(true);
  auto& counter = pill.AddComponent<GemsCounter>();
  counter.text = &amount;
  counter.openButton = &button;
  counter.gemShop = &shop;
  out.gemsCounter = &counter;
}

// The room opens on the way on only with the feature on, a manager, a room
// to show and the keys it needs.
ChestRoomKeysManager* ReadyKeys() {
  // Asked anew each time the player moves on, not when the steps are registered, because keys are
  // collected during the run. With keysNeededToOpen at 3, for example, two keys give null and
  // three give the manager. The instance is tested before its limit is read.
  if (!Preloader::ChestRoomConfig.IsEnabled || !ChestRoomAdapter::Kept()) return nullptr;
  ChestRoomKeysManager* keys = ChestRoomKeysManager::Instance();
  return keys && ChestRoomKeysManager::KeysCount() >= keys->keysNeededToOpen ? keys : nullptr;
}

// The reward burst over everything, made once; each gameplay scene gives it
// its money and gem counters again (the last scene's are gone).
void BindRewardAnimator(engine::Engine& e, const GamePlayHud& hud, const GamePlayChest& out) {
  // A scene without a money display or a gem counter leaves that destination as it was, so each
  // one is replaced only when there is something to put in its place.
  OldGenericRewardAnimator* burst = &SharedRewardAnimator(e);
  if (hud.money) burst->references.CashDefaultDestination = hud.money->GetComponent<engine::RectTransform>();
  if (out.gemsCounter) burst->references.GemDefaultDestination = out.gemsCounter->GetComponent<engine::RectTransform>();
}

}  // namespace

// The map, the tables, the counters layer and the menu may each be missing; the part that depends
// on it is then left out and the rest is still built. The gem panel's popups layer is the
// exception and must be there.
GamePlayChest BuildGamePlayChest(engine::Engine& e, const GamePlayHud& hud, const GamePlayWorld& world,
                                 std::shared_ptr<const ChestRewardTables> tables) {
  GamePlayChest out;
  Map* map = world.generator ? world.generator->_map.Get() : nullptr;
  if (map) {
    auto& spawner = map->gameObject().AddComponent<GemSpawner>();
    spawner._brick = GemPrefab();
    spawner._key = KeyPrefab();
    out.spawner = &spawner;
  }

  // The manager's wake-up makes the room, so its template goes in first.
  engine::GameObject& keysGo = e.CreateGameObject("ChestRoomKeysManager");
  // Adding the component to an inactive object puts off its wake-up until SetActive(true) below,
  // when the template is in place. On an active object it would wake inside AddComponent, still
  // without one. With null tables the manager wakes all the same, but has no room template.
  keysGo.SetActive(false);
  auto& keys = keysGo.AddComponent<ChestRoomKeysManager>();
  if (tables) keys._chestRoomPanel = ChestRoomPrefab(tables);
  keysGo.SetActive(true);
  out.keys = &keys;

  if (hud.layers.counters) BuildKeyBar(e, *hud.layers.counters, out);
  BuildGems(e, hud, out);

  // Must follow BuildGems, which fills out.gemsCounter; run earlier, it would find no counter and
  // leave the gems' destination unchanged.
  BindRewardAnimator(e, hud, out);

  // On the way to the next level: after the end screen's continuation (the
  // ordered step) and at the classic result panel's continue (a hold).
  engine::Scene* scene = &e.activeScene();
  AfterLevel& after = AfterLevel::Of(*scene);
  // Returning false says the room did not open; true says it did, and that going on is now up to
  // the callback given to TryOpenChestRoom. The engine is captured by reference and has to outlive
  // the registered step.
  after.Add(AfterLevel::kChestRoom, "ChestRoom", [&e] {
    ChestRoomKeysManager* keys = ReadyKeys();
    if (!keys) return false;
    keys->TryOpenChestRoom([&e] {
      // Once the room is done, the steps ordered after it get their turn. An empty result means
      // none of them took over, so the next level is loaded here; otherwise that step is left to
      // carry on. The scene is looked up again at this point instead of using the one from build
      // time.
      if (AfterLevel::Of(e.activeScene()).RunAfter(AfterLevel::kChestRoom).empty())
        e.LoadSceneAsync(SceneNames::GamePlay);
    });
    return true;
  });
  // The hold differs from the step in who knows the way on: the caller passes it as next, so no
  // scene is loaded here. When the keys are not ready it returns false with next neither called
  // nor passed along, which leaves continuing to the caller.
  after.AddHold(AfterLevel::kChestRoom, "ChestRoom", [](std::function<void()> next) {
    ChestRoomKeysManager* keys = ReadyKeys();
    if (!keys) return false;
    keys->TryOpenChestRoom(std::move(next));
    return true;
  });
  return out;
}

}  // namespace cubedig
