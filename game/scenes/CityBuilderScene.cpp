/*
 * Builds the city scene in code when the engine runs the registered builder. BuildCity fixes the
 * order: the manager and its filled data holder come first, then the plots, then the canvas whose
 * badges point back at those plots. The parts reach each other through pointers assigned here, so
 * the helpers return or fill in what later steps need. Two object layers keep the city and the
 * floating previews apart, and both cameras' culling masks depend on them. The building packs are
 * read once under a lock and shared with the scene builder.
 */
#include "game/scenes/CityBuilderScene.h"

#include <cmath>
#include <mutex>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/GameplayAudio.h"
#include "game/audio/SoundPlayers.h"
#include "game/audio/UIAudio.h"
#include "game/city/CityBuilderCanvas.h"
#include "game/city/CityBuildingCollectTooltip.h"
#include "game/city/CityBuildingDecorationHandler.h"
#include "game/city/CityBuildingElementHandler.h"
#include "game/city/CityBuildingFirstTimePopup.h"
#include "game/city/CityBuildingManager.h"
#include "game/city/CityBuildingUnlockTooltip.h"
#include "game/city/CityBuildingUpgradeUI.h"
#include "game/city/CityBuildingVisualHandler.h"
#include "game/city/CityBuildingX2Button.h"
#include "game/city/CityModels.h"
#include "game/city/CityRewardBurst.h"
#include "game/city/CityScreenAnchor.h"
#include "game/city/ElementsDataHolder.h"
#include "game/city/ThumbsIslandHandler.h"
#include "game/economy/ShopArt.h"
#include "game/excavator/FuelSellArt.h"
#include "game/excavator/InputController.h"
#include "game/foundation/SceneNames.h"
#include "game/localization/Translator.h"
#include "game/scenes/SceneKit.h"
#include "game/ui/ButtonWithIcon.h"

namespace cubedig {
namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAlignment;
using engine::Vec2;
using engine::Vec3;
using SceneKit::Node;
using SceneKit::Rgb;
using SceneKit::Stretch;
using SceneKit::Text;
using SceneKit::TextKey;

// Each number is an object layer and also a bit position: 1u << 26 is the manager's LayerMask, 1u
// << 27 is what the preview camera draws and the main camera leaves out. The two must differ and
// stay below 32, or the shifts no longer make separate masks.
constexpr int kBuildingLayer = 26;
constexpr int kPreviewLayer = 27;
// Where the preview islands float, far below the city where its camera
// sees nothing else.
const Vec3 kPreviewOrigin{0.0f, -60.0f, 0.0f};

// The gold is shared by the cash count, the panel title and arrow, the boost bar and the welcome
// title, so a change here recolours them together. The fourth value of kCard is its alpha, 235 of
// 255, which leaves the panel slightly see-through.
const Color kGold = Rgb(255, 206, 48);
const Color kCard = Rgb(40, 48, 86, 235);

// A caller with several parts of one colour keeps the returned pointer, as the paths and the rocks
// do, so that those parts share a material.
std::shared_ptr<engine::Material> Paint(Color c) { return engine::Material::Lit(c, "CityGround"); }

// ---- the world

// Plots of the island, front row first; a pack may use fewer.
const Vec3 kPlots[] = {{-4.4f, 0, -1.9f}, {0.0f, 0, -2.3f}, {4.4f, 0, -1.9f},
                       {-4.6f, 0, 2.6f},  {0.0f, 0, 2.4f},  {4.6f, 0, 2.6f},
                       {-2.2f, 0, 6.0f},  {2.2f, 0, 6.0f}};

// Layers the ground from wide and low to narrow and high: sea at -0.45, sand at -0.4, grass at
// -0.25, paths just above zero. The grass is 17.2 wide on sand 18.5 wide, so a beach stays visible
// round it. The plots stand at height zero; moving these layers up would bury the foot of the
// buildings.
void BuildIsland(engine::Engine& e) {
  GameObject& island = e.CreateGameObject("Island");
  auto cyl = engine::Primitives::Cylinder(48);
  engine::AddMeshPart(island, "Sea", engine::Primitives::Plane(4), Paint(Rgb(60, 140, 210)), {0, -0.45f, 4},
                      {12, 1, 12});
  engine::AddMeshPart(island, "Sand", cyl, Paint(Rgb(222, 196, 140)), {0, -0.4f, 2}, {18.5f, 0.35f, 14.5f});
  engine::AddMeshPart(island, "Grass", cyl, Paint(Rgb(84, 160, 72)), {0, -0.25f, 2}, {17.2f, 0.25f, 13.2f});
  // Paths between the plots.
  const auto path = Paint(Rgb(214, 196, 150));
  // The two strips cross near the middle at the same height and in the same material, so their
  // overlap shows no seam.
  engine::AddMeshPart(island, "Path", engine::Primitives::Box(), path, {0, 0.005f, 0.2f}, {13.0f, 0.02f, 0.9f});
  engine::AddMeshPart(island, "Path", engine::Primitives::Box(), path, {0, 0.005f, 2.0f}, {0.9f, 0.02f, 9.0f});
  // Scenery that is always there: trees round the shore, rocks in the sand.
  const Vec3 trees[] = {{-7.6f, 0, 1.0f}, {-7.0f, 0, 4.6f}, {7.4f, 0, 0.6f}, {7.2f, 0, 4.4f}, {-5.6f, 0, 7.2f},
                        {5.8f, 0, 7.0f},  {-7.4f, 0, -2.4f}, {7.6f, 0, -2.8f}};
  // Sizes step by 0.12 and drop back to 0.85 once one has passed 1.2, which gives the eight trees
  // 0.9, 1.02, 1.14, 1.26, 0.85, 0.97, 1.09 and 1.21: varied, yet the same on each load.
  float size = 0.9f;
  for (const Vec3& t : trees) {
    CityModels::Tree(island, t, size);
    size = size > 1.2f ? 0.85f : size + 0.12f;
  }
  const auto rock = Paint(Rgb(150, 150, 145));
  // The rocks' centres lie 0.2 to 0.25 below the plots' level, so they look half sunk in the sand.
  engine::AddMeshPart(island, "Rock", engine::Primitives::Sphere(), rock, {-8.4f, -0.2f, -3.6f}, {0.9f, 0.5f, 0.7f});
  engine::AddMeshPart(island, "Rock", engine::Primitives::Sphere(), rock, {8.6f, -0.2f, 2.2f}, {0.7f, 0.4f, 0.8f});
  engine::AddMeshPart(island, "Rock", engine::Primitives::Sphere(), rock, {3.0f, -0.25f, -4.9f}, {0.6f, 0.35f, 0.5f});
}

// The decorations that come with a building, around its plot.
void BuildDecorations(engine::Engine& e, GameObject& plot, const std::shared_ptr<CityBuildingElementData>& data,
                      int index) {
  // A child of the plot, so the positions below are relative to the building and follow it
  // wherever kPlots puts it.
  GameObject& deco = e.CreateGameObject("Decorations", &plot.transform());
  const Color flowers[] = {Rgb(250, 90, 120), Rgb(255, 210, 60), Rgb(170, 110, 250), Rgb(250, 250, 250)};
  // The index alone picks the look, so a plot keeps its garden between visits. Plots 0 and 4 both
  // get the first flower colour; plot 3 gets the white flowers and, being odd, a bench instead of
  // a tree.
  CityModels::FlowerBed(deco, {-1.0f, 0, -1.25f}, flowers[index % 4]);
  CityModels::Lamp(deco, {1.25f, 0, -1.2f});
  if (index % 2 == 0) CityModels::Tree(deco, {-1.3f, 0, 1.1f}, 0.7f);
  else CityModels::Bench(deco, {1.2f, 0, 1.1f}, 90.0f);
  // Shares the same data object as the plot's handler. BuildPlot calls this function only when
  // that data exists.
  deco.AddComponent<CityBuildingDecorationHandler>().Data = data;
}

// What BuildBadges needs to know of a finished plot. The scene owns both objects; these are plain
// pointers that live as long as the list inside BuildCity.
struct Plot {
  CityBuildingElementHandler* handler = nullptr;
  GameObject* go = nullptr;
};

// Makes one building plot with its states and effects, and hands them to its handler. The index
// picks the data from the holder and is also stored as BuildId, so both must follow the holder's
// order. Without data the plot still gets its collider, build site and effects, but is named by
// its number and has neither model nor decorations.
Plot BuildPlot(engine::Engine& e, ElementsDataHolder& holder, int index, Vec3 where) {
  auto data = holder.ElementData(index);
  GameObject& go = e.CreateGameObject("Building_" + (data ? data->ID : std::to_string(index)));
  go.transform().SetPosition(where);
  go.SetLayer(kBuildingLayer);
  // The centre is raised by 1.1, half of the 2.2 height, so the box stands on the ground instead
  // of reaching below it.
  go.AddComponent<engine::BoxCollider>(Vec3(2.4f, 2.2f, 2.4f), Vec3(0, 1.1f, 0));
  auto& h = go.AddComponent<CityBuildingElementHandler>();
  h.BuildId = index;
  h.ElementsDataHolder = &holder;
  h.Data = data;
  if (data) {
    // An unknown model name gives null here; the handler's Visual then stays unset and the plot
    // shows the build site without a building.
    if (const engine::Prefab* model = CityModels::Find(data->Model)) {
      GameObject& visual = e.Instantiate(*model, &go.transform());
      visual.transform().SetLocalScale(Vec3(1.3f));
      h.Visual = visual.GetComponent<CityBuildingVisualHandler>();
    }
  }
  // Made for each plot whatever its progress: nothing here asks whether the building is unlocked.
  // The handler is given the site and its three brick piles so that it can tell the states apart
  // later.
  GameObject& site = CityModels::BuildSite(go);
  h.LockedDock = &site;
  for (int v = 0; v < 3; ++v) h.LockedBricks.emplace_back(&CityModels::BrickPile(site, v));
  h.SelectionVisual = &CityModels::SelectionRing(go);
  // Both effects are made in advance and switched off, so the city opens without them. The handler
  // keeps their pointers, as that is how they are reached for switching on.
  GameObject& unlockFx = CityModels::UnlockSparks(go);
  unlockFx.SetActive(false);
  h.UnlockFX = &unlockFx;
  GameObject& boost = CityModels::BoostGlow(go);
  boost.SetActive(false);
  h.X2FX = &boost;
  if (data) BuildDecorations(e, go, data, index);
  return {&h, &go};
}

// Makes the camera for the upgrade panel's pictures and the two islands it looks at, 60 units
// below the city. Camera and islands are placed from the same origin, so moving kPreviewOrigin
// moves the whole set together.
void BuildPreview(engine::Engine& e, CityBuildingManager& manager) {
  GameObject& rig = e.CreateGameObject("PreviewCameraDock");
  rig.transform().SetPosition(kPreviewOrigin);
  auto& cam = rig.AddComponent<engine::Camera>();
  cam.fieldOfView = 40.0f;
  // Clearing depth alone keeps the city picture already on screen, so the islands appear over it
  // with no backdrop. The mask limits this camera to the preview layer; without it the underside
  // of the city could be drawn again.
  cam.clearFlags = engine::CameraClearFlags::Depth;
  cam.depth = 1.0f;
  cam.cullingMask = 1u << kPreviewLayer;
  (void)manager;
  const auto ground = engine::Material::Lit(Rgb(112, 190, 90), "PreviewGrass");
  const auto sand = engine::Material::Lit(Rgb(236, 214, 160), "PreviewSand");
  // The first pass makes the island for the present state, the second the one for the next. They
  // stand at -2.1 and 0.3, left of centre on the whole, because the panel's blocks at -390 and 50
  // are too: its right side belongs to the buy button. They are turned 20 degrees in opposite
  // directions to face inward.
  for (int i = 0; i < 2; ++i) {
    const bool next = i == 1;
    GameObject& island = e.CreateGameObject(next ? "UpgradedIsland" : "ThumbsIsland");
    // Over the panel's two blocks: now on the left, next on the right.
    island.transform().SetPosition(kPreviewOrigin + Vec3(next ? 0.3f : -2.1f, -0.55f, 8.0f));
    island.transform().SetLocalEulerAngles({0, next ? -20.0f : 20.0f, 0});
    island.SetLayer(kPreviewLayer);
    GameObject& grass = engine::AddMeshPart(island, "Grass", engine::Primitives::Cylinder(32), ground, {0, -0.05f, 0},
                                            {1.7f, 0.08f, 1.7f});
    // The layer is set on the grass and the rim as well as on the island. A part on another layer
    // would be missing from the preview and could be drawn by the main camera.
    grass.SetLayer(kPreviewLayer);
    GameObject& rim = engine::AddMeshPart(island, "Sand", engine::Primitives::Cylinder(32), sand, {0, -0.2f, 0},
                                          {1.85f, 0.12f, 1.85f});
    rim.SetLayer(kPreviewLayer);
    GameObject& parent = e.CreateGameObject("BuildingParent", &island.transform());
    // Shrinks whatever building is put under this parent, so that it fits the small grass disc.
    parent.transform().SetLocalScale(Vec3(0.55f));
    // The two handlers share one camera dock and differ in IsUpgradedIsland, which says whose
    // state an island stands for.
    auto& thumbs = island.AddComponent<ThumbsIslandHandler>();
    thumbs.CameraDock = &rig;
    thumbs.BuildingParent = &parent.transform();
    thumbs.IsUpgradedIsland = next;
    thumbs.previewLayer = kPreviewLayer;
  }
}

// ---- the interface

engine::Image& Panel(GameObject& go, Vec2 size, float radius, Color top, Color bottom) {
  // The sprite is generated for the given size, with fractions cut off. Callers pass the same size
  // as the object's rect, which keeps the round corners and the 3-pixel border from being
  // stretched. Panels that are mere decoration switch raycastTarget off on the returned image.
  auto& img = go.AddComponent<engine::Image>();
  img.SetSprite(ShopArt::Panel(static_cast<int>(size.x), static_cast<int>(size.y), radius, top, bottom,
                               Rgb(255, 255, 255, 120), 3));
  return img;
}

// The one anchor serves as both minimum and maximum, so the icon keeps its size when the parent's
// changes, and pos is where its centre goes. It takes no raycasts, so a click on the picture
// reaches the button beneath it.
engine::Image& Icon(engine::Engine& e, engine::Transform& parent, const char* name,
                    std::shared_ptr<engine::Sprite> sprite, Vec2 anchor, Vec2 pos, Vec2 size) {
  GameObject& go = Node(e, name, parent, anchor, anchor, {0.5f, 0.5f}, pos, size);
  auto& img = go.AddComponent<engine::Image>();
  img.SetSprite(std::move(sprite));
  img.preserveAspect = true;
  img.raycastTarget = false;
  return img;
}

// Turns a finished face into a button; the caller adds the click handler. The tag marks it for the
// interface sounds, so a button made without this helper would have to set it as well.
engine::Button& MakeButton(GameObject& go, engine::Image& face) {
  go.SetTag(UIAudio::kButtonTag);
  auto& b = go.AddComponent<engine::Button>();
  b.SetTargetGraphic(&face);
  return b;
}

// A counter pill of the top bar.
engine::Label& Counter(engine::Engine& e, engine::Transform& bar, const char* name, std::shared_ptr<engine::Sprite> icon,
                       float x, Color color, engine::RectTransform*& iconRect) {
  // The pills are placed by x from the left edge: the first runs from 200 to 460 and the second
  // starts at 480. The back button ends at 178, so a wider pill or button needs the others moved.
  const Vec2 size{260, 80};
  GameObject& pill = Node(e, name, bar, {0, 1}, {0, 1}, {0, 1}, {x, -24}, size);
  auto& back = pill.AddComponent<engine::Image>();
  back.SetSprite(FuelSellArt::RoundedBar());
  back.type = engine::ImageType::Sliced;
  back.SetColor(Color(0.08f, 0.09f, 0.14f, 0.72f));
  back.raycastTarget = false;
  engine::Image& img = Icon(e, pill.transform(), "Icon", std::move(icon), {0, 0.5f}, {44, 0}, {62, 62});
  // Handed back so that the caller can use the icon itself as a place on screen; the amount is
  // returned the ordinary way.
  iconRect = img.gameObject().GetComponent<engine::RectTransform>();
  engine::Label& amount = Text(e, pill.transform(), "Amount", "0", 46, TextAlignment::Center, color, {0, 0}, {1, 1},
                               {80, 2}, {-12, -2});
  amount.SetBold(true);
  return amount;
}

// Adds the CityBuilderCanvas to root itself and fills in its counters. BuildCity later looks for
// that component on the canvas object, so root has to be that object.
void BuildTopBar(engine::Engine& e, engine::Transform& root, CityBuildingManager& manager) {
  auto& canvas = root.gameObject().AddComponent<CityBuilderCanvas>();
  engine::RectTransform* cashIcon = nullptr;
  engine::RectTransform* gemIcon = nullptr;
  canvas.CoinCount = &Counter(e, root, "CoinCount", FuelSellArt::CoinIcon(), 200, kGold, cashIcon);
  canvas.GemCount = &Counter(e, root, "GemCount", ShopArt::Icon("Gem"), 480, Rgb(140, 230, 255), gemIcon);
  // The manager gets the rects of the counters' icons rather than fixed coordinates, so its
  // destinations stay right when a pill is moved.
  manager.cashDestination = cashIcon;
  manager.gemDestination = gemIcon;
  engine::Label& level = Text(e, root, "LevelCount", "", 54, TextAlignment::Center, Color::White(), {0.5f, 1},
                              {0.5f, 1}, {-300, -110}, {300, -20});
  level.SetBold(true);
  canvas.LevelCount = &level;

  // Back, top left.
  const Vec2 bs{150, 80};
  GameObject& back = Node(e, "BackButton", root, {0, 1}, {0, 1}, {0, 1}, {28, -24}, bs);
  auto& face = Panel(back, bs, 30, Rgb(96, 104, 140), Rgb(56, 62, 90));
  engine::Button& backBtn = MakeButton(back, face);
  Icon(e, back.transform(), "Icon", ShopArt::Icon("Back"), {0.5f, 0.5f}, {0, 0}, {56, 56});
  // The capture refers to the component, not to a local variable, so it outlives this function.
  // The component sits on an ancestor of the button, and the two go away together.
  backBtn.onClick.AddListener([&canvas] { canvas.OnBackClicked(); });
}

// Makes the boost button with two full-size faces, idle and running, and gives the component both
// so that they can be swapped. `first` is null when the holder chose no buildings; it is passed on
// as it is.
void BuildBoostButton(engine::Engine& e, engine::Transform& root, const std::shared_ptr<CityBuildingElementData>& first) {
  const Vec2 size{240, 200};
  GameObject& go = Node(e, "X2Button", root, {1, 1}, {1, 1}, {1, 1}, {-30, -24}, size);
  auto& face = Panel(go, size, 40, Rgb(120, 230, 140), Rgb(40, 160, 90));
  engine::Button& btn = MakeButton(go, face);
  auto& x2 = go.AddComponent<CityBuildingX2Button>();
  x2.FirstBuildingData = first;
  // Idle: the multiplier and what it does.
  GameObject& idle = Stretch(e, "Inactive", go.transform());
  engine::Label& mult = Text(e, idle.transform(), "MultiplierText", "x3", 84, TextAlignment::Center, Color::White(),
                             {0, 0.4f}, {1, 1}, {0, 0}, {0, -6});
  mult.SetBold(true);
  x2.MultiplierText = &mult;
  TextKey(e, idle.transform(), "Caption", "City_Boost", 30, TextAlignment::Center, Rgb(230, 255, 230), {0, 0},
          {1, 0.42f}, {10, 12}, {-10, 0});
  x2.InactiveParent = &idle;
  // Running: a draining bar and the time left.
  GameObject& running = Stretch(e, "Active", go.transform());
  engine::Label& timer = Text(e, running.transform(), "Timer", "5:00", 70, TextAlignment::Center, Color::White(),
                              {0, 0.38f}, {1, 1}, {0, 0}, {0, -6});
  timer.SetBold(true);
  x2.Timer = &timer;
  GameObject& barBack = Node(e, "FillBack", running.transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 30}, {190, 34});
  auto& bb = barBack.AddComponent<engine::Image>();
  bb.SetSprite(FuelSellArt::RoundedBar());
  bb.type = engine::ImageType::Sliced;
  bb.SetColor(Color(0, 0, 0, 0.35f));
  bb.raycastTarget = false;
  // Inset by 4 on each side, which leaves 182 by 26 of gold inside the 190 by 34 dark bar.
  GameObject& fill = Stretch(e, "Fill", barBack.transform(), {4, 4}, {-4, -4});
  auto& fillImg = fill.AddComponent<engine::Image>();
  fillImg.SetColor(kGold);
  // A filled image shows a fraction of itself, so the bar can drain without its rect being
  // resized.
  fillImg.type = engine::ImageType::Filled;
  fillImg.raycastTarget = false;
  x2.FillImage = &fillImg;
  x2.ActiveParent = &running;
  // Idle is the face seen first. The component still reaches this one through ActiveParent.
  running.SetActive(false);
  btn.onClick.AddListener([&x2] { x2.OnClick(); });
}

// One of the panel's two blocks: a caption and the yield per hour.
GameObject& StateBlock(engine::Engine& e, engine::Transform& card, const char* name, const char* caption, float x,
                       engine::Ref<engine::Label>& gain) {
  // Blocks hang from the card's bottom centre, with x as their middle. At -390 and 50 a width of
  // 330 leaves free the span from -225 to -115, which the 90-wide arrow at -170 fills with 10 to
  // spare on each side.
  const Vec2 size{330, 150};
  GameObject& block = Node(e, name, card, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {x, 40}, size);
  Panel(block, size, 26, Rgb(66, 78, 130), Rgb(48, 56, 100)).raycastTarget = false;
  TextKey(e, block.transform(), "Caption", caption, 28, TextAlignment::Center, Rgb(200, 210, 255), {0, 0.62f},
          {1, 1}, {10, 0}, {-10, -8});
  engine::Label& l = Text(e, block.transform(), "Gain", "", 44, TextAlignment::Center, Color::White(), {0, 0},
                          {1, 0.64f}, {10, 10}, {-10, 0});
  l.SetBold(true);
  gain = &l;
  return block;
}

// Builds the upgrade panel and fills in the fields of its CityBuildingUpgradeUI, which then holds
// all the parts that change: texts, blocks, arrow, buy button and offer. The click handlers
// capture that component, which sits on the panel above its buttons.
void BuildUpgradePanel(engine::Engine& e, engine::Transform& root, CityBuildingManager& manager) {
  const Vec2 size{1180, 330};
  GameObject& panelGo = Node(e, "CityBuildingUpgradeUI", root, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 24}, size);
  Panel(panelGo, size, 40, Rgb(58, 66, 118), kCard);
  auto& ui = panelGo.AddComponent<CityBuildingUpgradeUI>();
  ui.AvailableColor = Color::White();
  engine::Label& title = Text(e, panelGo.transform(), "Title", "", 52, TextAlignment::Left, kGold, {0, 1}, {0.5f, 1},
                              {40, -88}, {0, -18});
  title.SetBold(true);
  ui.Title = &title;
  // The text stops 130 short of the right edge because the close button takes up the span from 22
  // to 102.
  ui.LevelText = &Text(e, panelGo.transform(), "LevelText", "", 40, TextAlignment::Right, Color::White(), {0.5f, 1},
                       {1, 1}, {0, -84}, {-130, -22});
  // Close, top right.
  const Vec2 cs{80, 80};
  GameObject& close = Node(e, "CloseButton", panelGo.transform(), {1, 1}, {1, 1}, {1, 1}, {-22, -16}, cs);
  auto& closeFace = Panel(close, cs, 40, Rgb(240, 96, 96), Rgb(196, 50, 60));
  engine::Button& closeBtn = MakeButton(close, closeFace);
  Text(e, close.transform(), "X", "X", 44, TextAlignment::Center, Color::White()).SetBold(true);
  closeBtn.onClick.AddListener([&ui] { ui.OnCloseClicked(); });

  ui.CurrentState = &StateBlock(e, panelGo.transform(), "CurrentState", "City_Now", -390, ui.CurrentGainText);
  GameObject& arrow = Node(e, "Arrow", panelGo.transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {-170, 85}, {90, 60});
  engine::Label& arrowText = Text(e, arrow.transform(), "Glyph", ">", 72, TextAlignment::Center, kGold);
  arrowText.SetBold(true);
  ui.Arrow = &arrow;
  GameObject& next = StateBlock(e, panelGo.transform(), "NextState", "City_Next", 50, ui.NextGainText);
  ui.NextState = &next;

  // The buy button with its price, and the discounted offer beneath it.
  const Vec2 us{300, 110};
  // Stacked with the offer below: the offer covers heights 30 to 106 and this button 120 to 230,
  // leaving a gap of 14. Both are 300 wide, 36 from the right edge.
  GameObject& buy = Node(e, "UpgradeButton", panelGo.transform(), {1, 0}, {1, 0}, {1, 0}, {-36, 120}, us);
  auto& buyFace = Panel(buy, us, 36, Rgb(110, 230, 90), Rgb(40, 170, 60));
  engine::Button& buyBtn = MakeButton(buy, buyFace);
  // The grey shown while the button is disabled, so a purchase that cannot be made looks different
  // from one that can.
  buyBtn.colors.disabledColor = Color(0.45f, 0.45f, 0.52f, 1.0f);
  ui.UpgradeButton = &buyBtn;
  Icon(e, buy.transform(), "Gem", ShopArt::Icon("Gem"), {0, 0.5f}, {56, 0}, {64, 64});
  engine::Label& cost = Text(e, buy.transform(), "NextCost", "", 54, TextAlignment::Center, Color::White(), {0, 0},
                             {1, 1}, {96, 0}, {-14, 0});
  cost.SetBold(true);
  ui.NextCost = &cost;
  buyBtn.onClick.AddListener([&ui] { ui.OnUpgradeClicked(); });

  GameObject& rv = Node(e, "RVDock", panelGo.transform(), {1, 0}, {1, 0}, {1, 0}, {-36, 30}, {300, 76});
  // Shows the discounted price and takes no clicks: it has no Button, and its face is out of the
  // raycasts.
  Panel(rv, {300, 76}, 28, Rgb(255, 190, 60), Rgb(220, 130, 30)).raycastTarget = false;
  TextKey(e, rv.transform(), "Caption", "City_Discount", 28, TextAlignment::Left, Color::White(), {0, 0}, {0.62f, 1},
          {20, 0}, {0, 0});
  Icon(e, rv.transform(), "Gem", ShopArt::Icon("Gem"), {0.62f, 0.5f}, {18, 0}, {42, 42});
  engine::Label& rvPrice = Text(e, rv.transform(), "RVPrice", "", 40, TextAlignment::Right, Color::White(),
                                {0.62f, 0}, {1, 1}, {40, 0}, {-18, 0});
  rvPrice.SetBold(true);
  ui.RVPrice = &rvPrice;
  ui.RVDock = &rv;
  (void)manager;
}

// Makes the two badges of one plot and links them both ways: a badge knows its building, and the
// handler knows its badges. The plot's pointers are used unchecked, so it must come from
// BuildPlot.
void BuildBadges(engine::Engine& e, engine::Transform& layer, Plot plot, CityBuildingManager& manager) {
  CityBuildingElementHandler& h = *plot.handler;
  // Named after their building, so that tools and tests can tell them apart.
  const std::string id = h.Data ? h.Data->ID : std::to_string(h.BuildId);
  // The unlock badge: price and gem, or the level and a padlock.
  const Vec2 us{210, 78};
  GameObject& unlock = Node(e, "UnlockToolTip_" + id, layer, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, us);
  auto& uface = Panel(unlock, us, 38, Rgb(250, 250, 255), Rgb(210, 216, 236));
  auto& ubtn = MakeButton(unlock, uface);
  auto& utip = unlock.AddComponent<CityBuildingUnlockTooltip>();
  // Lock and gem sit on the same spot at 40 from the left, so one of them has to be hidden while
  // the other shows. The text starts at 70, to the right of both.
  utip.Lock = &Icon(e, unlock.transform(), "Lock", ShopArt::Icon("Back"), {0, 0.5f}, {40, 0}, {48, 48}).gameObject();
  utip.Gem = &Icon(e, unlock.transform(), "Gem", ShopArt::Icon("Gem"), {0, 0.5f}, {40, 0}, {54, 54}).gameObject();
  engine::Label& ut = Text(e, unlock.transform(), "Text", "", 36, TextAlignment::Center, Rgb(40, 46, 80), {0, 0},
                           {1, 1}, {70, 0}, {-10, 0});
  ut.SetBold(true);
  utip.Text = &ut;
  utip.building = &h;
  ubtn.onClick.AddListener([&utip] { utip.OnClick(); });
  // The badge is made in the middle of the layer; its place comes from this anchor, which names
  // the plot and a point 2.6 above it, 0.4 over the top of the collider. The collect badge uses
  // 3.0.
  auto& ua = unlock.AddComponent<CityScreenAnchor>();
  ua.target = &plot.go->transform();
  ua.worldOffset = {0, 2.6f, 0};
  h.UnlockToolTip = &utip;

  // The collect badge: the amount waiting and its currency.
  const Vec2 cs{200, 84};
  GameObject& collect = Node(e, "CollectToolTip_" + id, layer, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, cs);
  auto& cface = Panel(collect, cs, 40, Rgb(255, 224, 90), Rgb(240, 170, 30));
  auto& cbtn = MakeButton(collect, cface);
  auto& ctip = collect.AddComponent<CityBuildingCollectTooltip>();
  // Takes the manager's sprite as it is now, so CashSprite has to be set before the badges are
  // built.
  auto& icon = Icon(e, collect.transform(), "Icon", manager.CashSprite, {0, 0.5f}, {42, 0}, {56, 56});
  ctip.Icon = &icon;
  engine::Label& ct = Text(e, collect.transform(), "Text", "", 40, TextAlignment::Center, Rgb(80, 46, 10), {0, 0},
                           {1, 1}, {72, 0}, {-10, 0});
  ct.SetBold(true);
  ctip.Text = &ct;
  ctip.building = &h;
  cbtn.onClick.AddListener([&ctip] { ctip.OnClicked(); });
  auto& ca = collect.AddComponent<CityScreenAnchor>();
  ca.target = &plot.go->transform();
  ca.worldOffset = {0, 3.0f, 0};
  // Nothing waits to be collected yet, as far as this builder knows, so the badge starts hidden;
  // the unlock badge is left on.
  collect.SetActive(false);
  h.CollectToolTip = &ctip;
}

// Makes the welcome card on a dark shade over the whole screen. The component sits on the outer
// object and its Root is the shade inside, so the picture can be switched off while the
// component's own object stays active.
void BuildWelcome(engine::Engine& e, engine::Transform& root) {
  GameObject& popupGo = Stretch(e, "CityBuildingFirstTimePopup", root);
  auto& popup = popupGo.AddComponent<CityBuildingFirstTimePopup>();
  GameObject& shade = Stretch(e, "Root", popupGo.transform());
  SceneKit::Fill(shade, Rgb(10, 14, 30, 170));
  popup.Root = &shade;
  const Vec2 size{980, 560};
  GameObject& card = Node(e, "Card", shade.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
  Panel(card, size, 44, Rgb(70, 150, 110), Rgb(30, 96, 70));
  TextKey(e, card.transform(), "Title", "City_WelcomeTitle", 70, TextAlignment::Center, kGold, {0, 1}, {1, 1},
          {40, -130}, {-40, -30})
      .SetBold(true);
  // The margins clear the neighbours: the button ends at 60 + 110 = 170 from the bottom, just
  // where the text area begins, and the title ends 130 below the top, 20 above it.
  engine::Label& body = TextKey(e, card.transform(), "Body", "City_WelcomeText", 36, TextAlignment::Center,
                                Color::White(), {0, 0}, {1, 1}, {70, 170}, {-70, -150});
  body.SetWordWrapping(true);
  auto& ok = SceneKit::MenuButton(e, card.transform(), "WelcomeOkButton", "City_WelcomeOk", {0, 60}, {360, 110},
                                  Rgb(255, 190, 60), Rgb(200, 120, 20), {0.5f, 0});
  ok.ShowActiveIcon();
  ok.btn->onClick.AddListener([&popup] { popup.Hide(); });
}

void BuildCity(engine::Scene& s, const CityPacks& packs) {
  engine::Engine& e = s.engine();
  e.layers().SetName(kBuildingLayer, "CityBuilding");
  e.layers().SetName(kPreviewLayer, "CityPreview");
  e.CreateGameObject("InputController").AddComponent<InputController>().dontDestroyOnLoad = true;

  // The manager first: every building and panel subscribes to it on creation.
  GameObject& managerGo = e.CreateGameObject("Manager");
  auto& manager = managerGo.AddComponent<CityBuildingManager>();
  // Holds the buildings' bit alone, the layer BuildPlot gives to the object with the collider.
  manager.LayerMask = 1u << kBuildingLayer;
  manager.GemSprite = ShopArt::Icon("Gem");
  manager.CashSprite = FuelSellArt::CoinIcon();
  SoundPlayers sounds = BuildSoundPlayers(managerGo);
  manager.uiAudio = sounds.uiAudio;
  manager.gameplayAudio = sounds.gameplayAudio;
  manager.Sounds.emplace_back(&managerGo);
  auto& holder = managerGo.AddComponent<ElementsDataHolder>();
  // Has to come before the plots: the number of plots is taken from Chosen(), and BuildPlot asks
  // the holder for its data by index.
  holder.Fill(packs, e.wallClock());

  GameObject& camGo = e.CreateGameObject("Main Camera");
  camGo.SetTag("MainCamera");
  auto& cam = camGo.AddComponent<engine::Camera>();
  cam.fieldOfView = 42.0f;
  cam.farClipPlane = 200.0f;
  // Everything except the previews, the counterpart of the preview camera's mask.
  cam.cullingMask = ~(1u << kPreviewLayer);
  cam.skyTop = Rgb(110, 180, 240);
  cam.skyHorizon = Rgb(205, 232, 250);
  // From a height of 10, a pitch of 44 degrees meets the ground about 10.4 units ahead, near z =
  // -0.2. The view is therefore centred between the first two rows of plots; a change of height or
  // angle moves that point.
  camGo.transform().SetPosition({0, 10.0f, -10.6f});
  camGo.transform().SetLocalEulerAngles({44, 0, 0});
  GameObject& sun = e.CreateGameObject("Directional Light");
  sun.AddComponent<engine::Light>().intensity = 0.85f;
  sun.transform().SetLocalEulerAngles({50, -30, 0});

  BuildIsland(e);
  std::vector<Plot> plots;
  // The smaller of the two counts, so neither list is read past its end. Three buildings fill the
  // front row; with ten, the last two get no plot and no badges.
  const int count = std::min(static_cast<int>(holder.Chosen().size()), static_cast<int>(std::size(kPlots)));
  for (int i = 0; i < count; ++i) plots.push_back(BuildPlot(e, holder, i, kPlots[i]));
  BuildPreview(e, manager);

  GameObject& canvasGo = SceneKit::Canvas(e, "CityCanvas", 10);
  engine::Transform& root = canvasGo.transform();
  // Siblings made later are drawn over earlier ones. The badges come first so that the bursts, the
  // buttons, the panel and finally the welcome card cover them.
  GameObject& badges = Stretch(e, "Badges", root);
  for (const Plot& p : plots) BuildBadges(e, badges.transform(), p, manager);
  GameObject& bursts = Stretch(e, "RewardBursts", root);
  manager.rewardAnimator = &bursts.AddComponent<CityRewardBurst>();
  BuildTopBar(e, root, manager);
  // front() on an empty list is undefined, hence the null for a holder without buildings.
  BuildBoostButton(e, root, holder.Chosen().empty() ? nullptr : holder.Chosen().front());
  BuildUpgradePanel(e, root, manager);
  BuildWelcome(e, root);
  // Must follow the two builders above, since it searches for what they made. The `true` extends
  // the search to inactive children.
  if (auto* canvas = canvasGo.GetComponent<CityBuilderCanvas>()) {
    canvas->panel = canvasGo.GetComponentInChildren<CityBuildingUpgradeUI>(true);
    canvas->welcome = canvasGo.GetComponentInChildren<CityBuildingFirstTimePopup>(true);
  }
  // The sound player was made before there was a canvas, so it learns of it here, with the buttons
  // in place.
  if (sounds.uiAudio) sounds.uiAudio->_canvases = {&canvasGo};
}

}  // namespace

// Reads the packs on the first call and hands the same object to later callers; the lock lets
// several threads ask at once. A failure is remembered too: the file is not tried again, and later
// calls report the same reason. `error` may be null and is left untouched on success.
std::shared_ptr<const CityPacks> CityContent(std::string* error) {
  static std::mutex lock;
  static std::shared_ptr<const CityPacks> packs;
  static std::string failure;
  std::lock_guard<std::mutex> guard(lock);
  if (!packs && failure.empty()) {
    auto loaded = std::make_shared<CityPacks>();
    // Loaded into a local object and published only on success, so no caller can get half-read
    // packs. The guard above relies on a failed load leaving a message in `failure`; with an empty
    // one, the next call would try again.
    if (LoadCityPacks(SceneKit::ContentPath("city/buildings.json"), *loaded, failure)) packs = std::move(loaded);
  }
  if (!packs && error) *error = failure;
  return packs;
}

// Checks the content before anything is registered, so -1 means that the engine has no new scene.
int RegisterCityBuilderScene(engine::Engine& engine, std::string& error) {
  auto packs = CityContent(&error);
  if (!packs) return -1;
  return RegisterCityBuilderScene(engine, std::move(packs));
}

// The lambda holds its own share of the packs, which keeps them alive for as long as the scene can
// be built. It dereferences them unchecked, so the caller must not pass null.
int RegisterCityBuilderScene(engine::Engine& engine, std::shared_ptr<const CityPacks> packs) {
  return engine.RegisterScene(SceneNames::CityBuilder, [packs](engine::Scene& s) { BuildCity(s, *packs); });
}

}  // namespace cubedig
