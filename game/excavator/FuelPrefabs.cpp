/*
 * Builds three object trees in code: a gauge, a timing-game screen and a tank. Each is handed out
 * as a prefab that pairs a root name with a builder, and the builder receives the root to fill.
 * Small helpers add a RectTransform, an image or a label to one object at a time. The builders
 * then store references to the finished pieces in the components that run them, such as Oil,
 * NoGasMiniGame and Oil3DVisual, so layout stays here and behaviour stays in those classes.
 */
#include "game/excavator/FuelPrefabs.h"

#include <string>

#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/inventory/ItemCatalogue.h"
#include "game/excavator/FuelSellArt.h"
#include "game/excavator/LostFuelScreen.h"
#include "game/excavator/NoGasMiniGame.h"
#include "game/excavator/Oil.h"
#include "game/excavator/Oil3DVisual.h"
#include "game/excavator/OilUISwitcher.h"
#include "game/localization/Translation.h"
#include "game/localization/Translator.h"

namespace cubedig::FuelPrefabs {

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

const Color kFuelOrange(1.0f, 0.62f, 0.10f);
const Color kBonusGreen(0.55f, 0.92f, 0.45f);
const Color kEcoGreen(0.30f, 0.85f, 0.40f);
const Color kPanel(0.11f, 0.13f, 0.17f, 0.94f);
const Color kTrack(0.05f, 0.06f, 0.08f, 1.0f);
const Color kWarning(1.0f, 0.30f, 0.22f);

// Both anchors share one point, so size is the real width and height, and pos runs from that point
// to the pivot.
engine::RectTransform& Rect(engine::GameObject& go, Vec2 anchor, Vec2 pos, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
  auto& r = go.AddComponent<engine::RectTransform>();
  r.SetAnchors(anchor, anchor);
  r.SetPivot(pivot);
  r.SetAnchoredPosition(pos);
  r.SetSizeDelta(size);
  return r;
}

// The anchors span the whole parent, so the rectangle follows the parent's size. An inset of 4
// inside the 36.77 by 79.17 gauge frame leaves 28.77 by 71.17.
engine::RectTransform& Stretch(engine::GameObject& go, float inset) {
  auto& r = go.AddComponent<engine::RectTransform>();
  r.SetAnchors({0, 0}, {1, 1});
  r.SetOffsetMin({inset, inset});
  r.SetOffsetMax({-inset, -inset});
  return r;
}

engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
  return parent.engine().CreateGameObject(name, &parent.transform());
}

// Pictures ignore raycasts by default so that decoration does not swallow taps; a caller that
// needs to catch them turns the flag back on, as the out-of-fuel backdrop does.
engine::Image& Picture(engine::GameObject& go, Color c, std::shared_ptr<engine::Sprite> sprite = nullptr) {
  auto& image = go.AddComponent<engine::Image>();
  image.SetColor(c);
  if (sprite) image.SetSprite(std::move(sprite));
  image.raycastTarget = false;
  return image;
}

// Sliced drawing relies on the border that RoundedBar sets on its sprite.
engine::Image& Panel(engine::GameObject& go, Color c) {
  engine::Image& image = Picture(go, c, FuelSellArt::RoundedBar());
  image.type = engine::ImageType::Sliced;
  return image;
}

// Uses the Filled type instead of Sliced, so that a fill amount can cut the bar along its height.
engine::Image& VerticalFill(engine::GameObject& go, Color c) {
  engine::Image& image = Picture(go, c, FuelSellArt::RoundedBar());
  image.type = engine::ImageType::Filled;
  image.fillMethod = engine::FillMethod::Vertical;
  image.fillOrigin = 0;
  return image;
}

// Creates a centred child label and returns it, so that callers can pass it straight to
// Translator::Show or keep a reference.
engine::Label& Text(engine::GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                    const std::string& text, float fontSize, Color c, bool bold = true) {
  engine::GameObject& go = Child(parent, name);
  Rect(go, anchor, pos, size);
  auto& label = go.AddComponent<engine::Label>();
  label.SetText(text);
  label.SetFontSize(fontSize);
  label.SetBold(bold);
  label.SetAlignment(engine::TextAlignment::Center);
  // Text stays on one line, so a long word has to shrink: a size of 44 may drop to 22, half the
  // requested size, and no further.
  label.SetWordWrapping(false);
  // Translated words are longer in some languages than the box allows.
  label.SetAutoSize(true, fontSize * 0.5f, fontSize);
  label.SetColor(c);
  label.raycastTarget = false;
  return label;
}

void BuildGauge(engine::GameObject& root) {
  // The pivot is central, so 90 minus half the width of 150 leaves a margin of 15 units at the
  // parent's left edge.
  Rect(root, {0.0f, 0.5f}, {90.0f, 40.0f}, {150.0f, 300.0f});
  auto& oil = root.AddComponent<Oil>();
  oil.MaxOilUpgrade = ItemCatalogue::Find(ItemCatalogue::TANK);

  // The frame sits on the gauge's bottom edge and grows upwards.
  engine::GameObject& frame = Child(root, "Frame");
  auto& frameRect = Rect(frame, {0.5f, 0.0f}, {0.0f, 44.0f}, {36.77f, 79.17f}, {0.5f, 0.0f});
  Panel(frame, kPanel);
  // BonusFill and Fill get the same inset and so share one rectangle inside the frame; they differ
  // in colour and in how far each is filled.
  engine::GameObject& bonus = Child(frame, "BonusFill");
  Stretch(bonus, 4.0f);
  engine::Image& bonusImage = VerticalFill(bonus, kBonusGreen);
  engine::GameObject& fill = Child(frame, "Fill");
  auto& fillRect = Stretch(fill, 4.0f);
  engine::Image& fillImage = VerticalFill(fill, kFuelOrange);
  Translator::Show(Text(root, "Caption", {0.5f, 0.0f}, {0.0f, 20.0f}, {150.0f, 36.0f}, "", 26.0f, Color(1, 1, 1)),
                   "Increment_Fuel");

  engine::GameObject& low = Child(root, "LowFuel");
  Rect(low, {0.5f, 0.0f}, {0.0f, -18.0f}, {180.0f, 36.0f});
  Translator::Show(Text(low, "Text", {0.5f, 0.5f}, {0.0f, 0.0f}, {180.0f, 36.0f}, "", 26.0f, kWarning), "Fuel_Low");
  // Starts hidden; Oil receives the object through _lowOil below.
  low.SetActive(false);

  engine::GameObject& eco = Child(root, "Eco");
  // Stands at height 44 like the frame, also on a bottom pivot. The column stacks without overlap:
  // the bar covers 44 to 154, its caption 156 to 184 and the sun 190 to 230.
  Rect(eco, {1.0f, 0.0f}, {-22.0f, 44.0f}, {22.0f, 110.0f}, {0.5f, 0.0f});
  Panel(eco, kPanel);
  engine::GameObject& ecoFill = Child(eco, "EcoBar");
  Stretch(ecoFill, 3.0f);
  engine::Image& ecoBar = VerticalFill(ecoFill, kEcoGreen);
  // Above its bar: below it the caption would run into the gauge's own.
  Translator::Show(Text(eco, "Caption", {0.5f, 1.0f}, {0.0f, 16.0f}, {60.0f, 28.0f}, "", 20.0f, kEcoGreen), "Fuel_Eco");
  eco.SetActive(false);
  // The sun hangs on the root and not on Eco, so the two can be shown and hidden separately.
  engine::GameObject& sun = Child(root, "EcoSun");
  Rect(sun, {1.0f, 0.0f}, {-22.0f, 210.0f}, {40.0f, 40.0f});
  Picture(sun, Color(1.0f, 0.86f, 0.25f), FuelSellArt::Dot());
  sun.SetActive(false);

  // Oil gets the frame as its gauge parent, not the root. The captions, the warning and the eco
  // bar are outside the frame, so resizing it leaves them alone.
  oil._gaugeParent = frameRect;
  oil._fillImage = fillImage;
  oil._bonusFillImage = bonusImage;
  // Despite its name this is the RectTransform of the Fill object, the same object whose Image
  // went to _fillImage.
  oil._sliderImage = fillRect;
  oil._lowOil = low;
  oil.EcoParent = eco;
  oil.EcoVisual = sun;
  oil.EcoBar = ecoBar;
  root.AddComponent<OilUISwitcher>().customOil = oil;
}

void BuildOutOfFuelScreen(engine::GameObject& root) {
  Stretch(root, 0.0f);
  // The dark backdrop covers the whole parent and takes raycasts, so taps do not fall through to
  // the interface behind it.
  Picture(root, Color(0.0f, 0.0f, 0.0f, 0.55f)).raycastTarget = true;

  engine::GameObject& panel = Child(root, "Panel");
  Rect(panel, {0.5f, 0.5f}, {0.0f, 0.0f}, {700.0f, 430.0f});
  Panel(panel, kPanel);
  // The screen's title is one of the fixed words a Translation fills.
  root.AddComponent<Translation>().Generic_OutOfFuel.push_back(
      &Text(panel, "Title", {0.5f, 1.0f}, {0.0f, -50.0f}, {660.0f, 70.0f}, "", 54.0f, kFuelOrange));
  Translator::Show(Text(panel, "Hint", {0.5f, 1.0f}, {0.0f, -105.0f}, {660.0f, 40.0f}, "", 24.0f,
                        Color(0.86f, 0.88f, 0.92f), false),
                   "Fuel_Hint");

  // The game component is added before the track because the layout below reads its maxX,
  // targetStartSizeX and targetColor.
  auto& game = root.AddComponent<NoGasMiniGame>();
  engine::GameObject& track = Child(panel, "Track");
  // The extra 20 gives 10 units beyond maxX on each side. The needle is 10 wide, so at -maxX it
  // reaches only 5 units further and stays inside the track.
  game.bar = &Rect(track, {0.5f, 0.5f}, {0.0f, 10.0f}, {2.0f * game.maxX + 20.0f, 69.0f});
  game.barImage = &Panel(track, kTrack);
  game.barColor = kTrack;
  engine::GameObject& target = Child(track, "Target");
  auto& targetRect = Rect(target, {0.5f, 0.5f}, {0.0f, 0.0f}, {game.targetStartSizeX, NoGasMiniGame::kTargetHeight});
  game.targetImage = &Picture(target, game.targetColor);
  engine::GameObject& needle = Child(track, "Needle");
  // The needle starts at the left end. At 96 high on a 69 high track it sticks out 13.5 units
  // above and below.
  auto& needleRect = Rect(needle, {0.5f, 0.5f}, {-game.maxX, 0.0f}, {10.0f, 96.0f});
  Picture(needle, Color(1, 1, 1), FuelSellArt::RoundedBar());
  // Across the bar when a shot misses, white on the bar's red.
  engine::Label& missed = Text(track, "Missed", {0.5f, 0.5f}, {0.0f, 0.0f}, {2.0f * game.maxX, 60.0f}, "", 44.0f,
                               Color(1.0f, 1.0f, 1.0f));
  Translator::Show(missed, "Fuel_Missed");
  missed.gameObject().SetActive(false);
  game.missedText = &missed;

  auto normal = FuelSellArt::Dot();
  auto scored = FuelSellArt::RingedDot();
  // The dots are 36 wide and 56 apart, which leaves gaps of 20. Subtracting 1 from the index
  // centres a row of three at -56, 0 and 56; another kHitsToWin would need a different offset.
  for (int i = 0; i < NoGasMiniGame::kHitsToWin; ++i) {
    engine::GameObject& dot = Child(panel, "Dot" + std::to_string(i + 1));
    Rect(dot, {0.5f, 0.5f}, {static_cast<float>(i - 1) * 56.0f, -72.0f}, {36.0f, 36.0f});
    game.dots.emplace_back(&Picture(dot, kFuelOrange, normal));
  }
  game.target = targetRect;
  game.pointer = needleRect;
  // The game gets the same two sprites, so it can switch a dot between its plain and its scored
  // look.
  game.dotNormal = normal;
  game.dotComplete = scored;

  auto& screen = root.AddComponent<LostFuelScreen>();
  // The starting text matches what LostFuelScreen::EarnedText returns for zero earnings.
  screen._earned = Text(panel, "Earned", {0.5f, 0.0f}, {0.0f, 95.0f}, {660.0f, 56.0f}, "+200$", 44.0f,
                        Color(1.0f, 0.84f, 0.25f));
  Translator::Show(Text(panel, "Controls", {0.5f, 0.0f}, {0.0f, 38.0f}, {660.0f, 32.0f}, "", 20.0f,
                        Color(0.62f, 0.66f, 0.72f), false),
                   "Fuel_Controls");
  // Shown by the game manager when the tank runs dry; the timing game
  // opens its window as it appears.
  root.SetActive(false);
}

void Part(engine::GameObject& parent, const char* name, std::shared_ptr<engine::Mesh> mesh,
          std::shared_ptr<engine::Material> m, Vec3 pos, Vec3 scale, Vec3 euler = Vec3(0.0f)) {
  engine::AddMeshPart(parent, name, std::move(mesh), std::move(m), pos, scale, euler);
}

// The nesting is mount, holder, tank: Oil3DVisual sits on the holder and is given the inner Tank,
// so sizing the tank does not touch the mount itself.
void BuildFuelTank(engine::GameObject& root) {
  engine::GameObject& holder = Child(root, "FuelTank");
  auto& visual = holder.AddComponent<Oil3DVisual>();
  visual.upgradeItem = ItemCatalogue::Find(ItemCatalogue::TANK);
  visual.MinSize = Vec3(0.6f);
  // The upper limit is larger along z, so a full-size tank gains some extra depth compared with
  // its length and height.
  visual.MaxSize = Vec3(1.0f, 1.0f, 1.15f);
  engine::GameObject& tank = Child(holder, "Tank");
  visual.Visuals = tank.transform();
  // The static materials are made on the first build and shared by every tank built later, so a
  // change to one shows on all of them.
  static const auto red = FuelSellArt::Lit(Color(0.86f, 0.16f, 0.10f), "Tank red");
  static const auto band = FuelSellArt::Lit(Color(0.25f, 0.26f, 0.28f), "Tank band");
  static const auto cap = FuelSellArt::Lit(Color(0.96f, 0.78f, 0.12f), "Tank cap");
  // A barrel lying along the machine (x), banded, with a filler cap on top.
  Part(tank, "Body", engine::Primitives::Cylinder(), red, Vec3(0.0f), Vec3(0.7f, 0.55f, 0.7f), Vec3(0, 0, 90));
  // The bands are 0.72 across against 0.7 for the body, so they stand slightly proud of it and
  // their surfaces do not coincide.
  Part(tank, "BandLeft", engine::Primitives::Cylinder(), band, Vec3(-0.32f, 0, 0), Vec3(0.72f, 0.04f, 0.72f),
       Vec3(0, 0, 90));
  Part(tank, "BandRight", engine::Primitives::Cylinder(), band, Vec3(0.32f, 0, 0), Vec3(0.72f, 0.04f, 0.72f),
       Vec3(0, 0, 90));
  Part(tank, "Cap", engine::Primitives::Cylinder(), cap, Vec3(0.2f, 0.38f, 0.0f), Vec3(0.16f, 0.05f, 0.16f));
}

}  // namespace

engine::Prefab Gauge() { return {"Oil", BuildGauge}; }
engine::Prefab OutOfFuelScreen() { return {"OutOfFuel", BuildOutOfFuelScreen}; }
engine::Prefab FuelTank() { return {"FuelTankMount", BuildFuelTank}; }

}  // namespace cubedig::FuelPrefabs
