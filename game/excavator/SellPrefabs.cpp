/*
 * Assembles the selling pieces in code. The functions that return a prefab pair a name with a
 * builder that later fills an empty root with colliders, meshes, labels and game components;
 * AddSaleFx instead creates its objects at once under a given parent. The builders also wire the
 * references between components, so the game classes find their labels, spawn point and belts
 * already set. The zone stores only coin prefabs, and Sell::Start makes the actual coins from
 * them.
 */
#include "game/excavator/SellPrefabs.h"

#include "game/excavator/SaleFx.h"
#include "game/ui/OldGenericRewardAnimator.h"

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/WorldLabel.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/inventory/ItemCatalogue.h"
#include "game/excavator/CoinFxEmitter.h"
#include "game/excavator/CoinFxReceiver.h"
#include "game/excavator/FuelSellArt.h"
#include "game/excavator/Money.h"
#include "game/excavator/Multyplyer.h"
#include "game/excavator/Sell.h"
#include "game/excavator/TextureScroller.h"
#include "game/excavator/TreadmillController.h"
#include "game/foundation/SceneryKit.h"
#include "game/localization/Localization.h"

namespace cubedig::SellPrefabs {

namespace {

// The sign over the tray speaks the player's language and follows a switch
// the way the interface's translated labels do.
class SignTranslator : public engine::Component {
 public:
  engine::Ref<engine::WorldLabel> label;
  std::string key;

  void Translate() {
    if (engine::WorldLabel* l = label.Get()) l->text = Localization::GetTranslation(key);
  }
  void Awake() override {
    engine::Ref<SignTranslator> self(this);
    // The hook keeps a Ref and checks for pending destruction, so a language switch that comes
    // while the sign is going away leaves it alone.
    hook_ = Localization::AddTranslateHook([self] {
      if (SignTranslator* s = self.Get(); s && !s->IsDestroyPending()) s->Translate();
    });
    Translate();
  }
  void OnDestroy() override { Localization::RemoveTranslateHook(hook_); }

 private:
  uint64_t hook_ = 0;
};

using engine::Color;
using engine::Vec2;
using engine::Vec3;

engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
  return parent.engine().CreateGameObject(name, &parent.transform());
}

engine::GameObject& Part(engine::GameObject& parent, const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                         std::shared_ptr<engine::Material> m, Vec3 pos, Vec3 scale, Vec3 euler = Vec3(0.0f)) {
  return engine::AddMeshPart(parent, name, std::move(mesh), std::move(m), pos, scale, euler);
}

// Built on the first call and then handed to every caller, so a change to this material shows on
// all parts that use it. The same goes for the two below.
const std::shared_ptr<engine::Material>& Steel() {
  static const auto m = FuelSellArt::Lit(Color(0.62f, 0.65f, 0.69f), "Steel");
  return m;
}
const std::shared_ptr<engine::Material>& DarkSteel() {
  static const auto m = FuelSellArt::Lit(Color(0.30f, 0.32f, 0.35f), "Dark steel");
  return m;
}
const std::shared_ptr<engine::Material>& Yellow() {
  static const auto m = FuelSellArt::Lit(Color(0.98f, 0.72f, 0.10f), "Machine yellow");
  return m;
}

struct CoinLook {
  Color face;
  // Sizes both the collider and the disc, so a coin bounces where it is drawn.
  float radius;
};
// Kinds follow the numbering of Sell, where 6 is the gem; any number outside 1 to 5 gets the gem
// look too.
CoinLook LookOf(int kind) {
  switch (kind) {
    case 1: return {Color(0.78f, 0.48f, 0.26f), 0.13f};  // bronze
    case 2: return {Color(0.80f, 0.82f, 0.86f), 0.14f};  // silver
    case 3: return {Color(1.00f, 0.78f, 0.18f), 0.15f};  // gold
    case 4: return {Color(1.00f, 0.70f, 0.10f), 0.18f};
    case 5: return {Color(1.00f, 0.86f, 0.30f), 0.21f};
    default: return {Color(0.62f, 0.30f, 0.92f), 0.19f};  // gem coin
  }
}

void BuildCoin(engine::GameObject& root, int kind) {
  const CoinLook look = LookOf(kind);
  auto& body = root.AddComponent<engine::Rigidbody2D>();
  body.SetGravityScale(1.0f);
  auto& shape = root.AddComponent<engine::CircleCollider2D>(look.radius);
  shape.SetMaterial(0.4f, 0.55f);
  // A disc facing the camera, with a darker rim.
  auto face = FuelSellArt::Lit(look.face, "Coin face");
  auto rim = FuelSellArt::Lit(Color(look.face.r * 0.7f, look.face.g * 0.7f, look.face.b * 0.7f), "Coin rim");
  // A gold coin of radius 0.15 gets a rim scaled to 0.30 and a face scaled to 0.24, which leaves
  // the darker ring visible around it.
  const float d = look.radius * 2.0f;
  // The thin y axis of the cylinder is turned by 90 degrees about x to point along z, which makes
  // the flat side face the viewer.
  Part(root, "Rim", engine::Primitives::Cylinder(), rim, Vec3(0.0f), Vec3(d, 0.03f, d), Vec3(90, 0, 0));
  // Slightly thicker than the rim and moved toward the viewer, so that the two front surfaces do
  // not coincide and flicker.
  Part(root, "Face", engine::Primitives::Cylinder(), face, Vec3(0, 0, -0.01f), Vec3(d * 0.8f, 0.035f, d * 0.8f),
       Vec3(90, 0, 0));
  // Only the gem coin carries a label. Its text stays unset here, because Sell::ShowCoin writes it
  // each time the coin is shown.
  if (kind == Sell::kGemKind) {
    auto& label = Child(root, "Value").AddComponent<engine::WorldLabel>();
    label.transform().SetLocalPosition({0, 0, -0.06f});
    label.fontSize = 40.0f;
    label.pixelsPerUnit = 220.0f;
    label.color = Color(1, 1, 1);
  }
}

void BuildSellingZone(engine::GameObject& root) {
  // The trigger reaches from y -0.6 to 0.6, while the top of the floor lies at -0.65, so a falling
  // cube meets the trigger before it could come to rest on the floor.
  auto& zone = root.AddComponent<engine::BoxCollider>(Vec3(2.6f, 1.2f, 2.6f));
  zone.SetIsTrigger(true);
  auto& sell = root.AddComponent<Sell>();
  // The order matters: Coin(n) must go into the field that Sell::Template returns for kind n, or
  // the coin shown would not match the value earned.
  sell._quater = Coin(1);
  sell._half = Coin(2);
  sell._one = Coin(3);
  sell._three = Coin(4);
  sell._five = Coin(5);
  sell._twenty = Coin(6);
  // Sell counts the owned pieces of this item and adds 0.1 to the multiplier for each.
  sell.MultiplierUpgrade = ItemCatalogue::Find(ItemCatalogue::MULTIPLIER);

  // An open bin: floor and four walls, with a yellow rim and a sign.
  auto box = engine::Primitives::Box();
  Part(root, "Floor", box, DarkSteel(), Vec3(0, -0.7f, 0), Vec3(2.8f, 0.1f, 2.8f));
  Part(root, "WallBack", box, Steel(), Vec3(0, -0.35f, 1.4f), Vec3(2.8f, 0.8f, 0.08f));
  Part(root, "WallLeft", box, Steel(), Vec3(-1.4f, -0.35f, 0), Vec3(0.08f, 0.8f, 2.8f));
  Part(root, "WallRight", box, Steel(), Vec3(1.4f, -0.35f, 0), Vec3(0.08f, 0.8f, 2.8f));
  // Lower than the other walls so the inside can be seen: it ends at y -0.35, where they reach
  // 0.05. The yellow rim sits on that edge.
  Part(root, "WallFront", box, Steel(), Vec3(0, -0.55f, -1.4f), Vec3(2.8f, 0.4f, 0.08f));
  Part(root, "Rim", box, Yellow(), Vec3(0, -0.33f, -1.42f), Vec3(2.9f, 0.06f, 0.1f));
  engine::GameObject& sign = Child(root, "Sign");
  sign.transform().SetLocalPosition({0, 0.45f, 1.35f});
  auto& signLabel = sign.AddComponent<engine::WorldLabel>();
  auto& signWords = sign.AddComponent<SignTranslator>();
  signWords.label = &signLabel;
  signWords.key = "Sell_Sign";
  // The label and the key are set only after AddComponent returns, so the translation that Awake
  // makes cannot have used them; this call fills in the text.
  signWords.Translate();
  signLabel.fontSize = 56.0f;
  signLabel.color = Color(1.0f, 0.84f, 0.25f);

  // Coins pop out in front of the bin and bounce on a ledge below it.
  engine::GameObject& spawn = Child(root, "CoinSpawn");
  spawn.transform().SetLocalPosition({0, -0.2f, -1.9f});
  sell._spawnPoint = spawn.transform();
  engine::GameObject& ledge = Child(root, "CoinLedge");
  // Shares x and z with the spawn point and has its top at y -1.0, which gives the coins a drop of
  // 0.8. The coin physics is planar, in x and y, so the common z is what makes the coins look as
  // if they land on the ledge.
  ledge.transform().SetLocalPosition({0, -1.1f, -1.9f});
  ledge.AddComponent<engine::BoxCollider2D>(Vec2(4.0f, 0.2f)).SetMaterial(0.5f, 0.5f);
  Part(ledge, "Visual", box, DarkSteel(), Vec3(0.0f), Vec3(4.0f, 0.2f, 0.5f));
}

void BuildTreadmill(engine::GameObject& root, bool right, float length, int extraPieces) {
  auto& trigger = root.AddComponent<engine::BoxCollider>(Vec3(length, 0.6f, 1.2f));
  // With a height of 0.6 this spans y 0.05 to 0.65, so the trigger begins right at the belt's
  // upper surface and covers what lies on it.
  trigger.SetCenter({0, 0.35f, 0});
  trigger.SetIsTrigger(true);
  auto& belt = root.AddComponent<TreadmillController>();
  belt.right = right;
  belt.TreadmillItem = ItemCatalogue::Find(ItemCatalogue::TREADMILL);

  const auto& box = SceneryKit::Box();
  const auto& roller = SceneryKit::Prism(8);
  // Sign of the selling side along x: -1 when right is set. The texture scroll, the extensions and
  // the shadow all derive from it, so they flip together.
  const float direction = right ? -1.0f : 1.0f;
  // Builds one stretch of belt with rails and rollers and returns its scroller. The scroller sits
  // on the surface, whose parent is the piece; the loop over the extensions relies on that
  // nesting.
  auto section = [&](engine::GameObject& parent, const char* name, float x, float len) -> TextureScroller& {
    engine::GameObject& piece = Child(parent, name);
    piece.transform().SetLocalPosition({x, 0, 0});
    engine::GameObject& surface = Part(piece, "Belt", box, FuelSellArt::BeltRubber(), Vec3(0.0f), Vec3(len, 0.1f, 1.0f));
    // A unit box is enough, as the surface's own scale stretches it to len by 0.1 by 1.
    surface.AddComponent<engine::BoxCollider>(Vec3(1.0f));
    auto& scroller = surface.AddComponent<TextureScroller>();
    scroller.speedX = -1.0f * direction;
    Part(piece, "RailFront", box, Steel(), Vec3(0, 0.06f, -0.55f), Vec3(len, 0.16f, 0.08f));
    Part(piece, "RailBack", box, Steel(), Vec3(0, 0.06f, 0.55f), Vec3(len, 0.16f, 0.08f));
    for (float end : {-0.5f, 0.5f})
      Part(piece, "Roller", roller, DarkSteel(), Vec3(end * len, -0.03f, 0), Vec3(0.16f, 0.56f, 0.16f),
           Vec3(90, 0, 0));
    return scroller;
  };
  engine::GameObject& main = Child(root, "Visuals");
  belt.Visuals = main;
  belt.scroll = section(main, "Main", 0.0f, length);
  const float pieceLength = 1.0f;
  // The extensions hang on the root and not under Visuals, so the main belt can be switched
  // without them.
  for (int i = 0; i < extraPieces; ++i) {
    // Extensions continue the belt away from the selling side.
    const float x = -direction * (length / 2.0f + pieceLength * (static_cast<float>(i) + 0.5f));
    TextureScroller& s = section(root, ("Extra" + std::to_string(i + 1)).c_str(), x, pieceLength);
    // Both lists are filled in step, so the same index gives a piece and its scroller.
    belt.extraVisuals.emplace_back(&s.transform().parent()->gameObject());
    belt.extraScroll.emplace_back(&s);
  }
  // Legs, and the shadow the belt throws on the ground under it.
  for (float x : {-length / 2.0f + 0.3f, length / 2.0f - 0.3f})
    Part(root, "Leg", box, DarkSteel(), Vec3(x, -0.55f, 0), Vec3(0.12f, 1.0f, 0.9f));
  // The shadow is sized for the belt with all its extensions. Length 4 and five pieces give a
  // reach of 9, so its centre moves 2.5 toward the extensions and it is 9.6 long.
  const float reach = length + pieceLength * static_cast<float>(extraPieces);
  SceneryKit::ContactShadow(root, {-direction * (reach - length) * 0.5f, 0.015f, 0.05f}, reach + 0.6f, 1.7f, 0.4f);
}

// Sets one flag on Multyplyer according to the kind. Fuel and power get their words here,
// translated once at build time, while the multiplier and cash labels start empty and are reached
// through _t.
void BuildPickup(engine::GameObject& root, PickupKind kind) {
  Color c;
  std::string text;
  auto& m = root.AddComponent<Multyplyer>();
  switch (kind) {
    case PickupKind::Multiplier: m._isX = true; c = Color(0.35f, 0.85f, 1.0f); break;
    case PickupKind::Cash: m._isCash = true; c = Color(1.0f, 0.84f, 0.25f); break;
    case PickupKind::Fuel: m._isOil = true; c = Color(1.0f, 0.55f, 0.12f); text = Localization::GetTranslation("Pickup_Fuel"); break;
    case PickupKind::Power: m._isPower = true; c = Color(1.0f, 0.35f, 0.30f); text = Localization::GetTranslation("Pickup_Power"); break;
  }
  engine::GameObject& labelGo = Child(root, "Label");
  auto& label = labelGo.AddComponent<engine::WorldLabel>();
  label.text = text;
  label.color = c;
  label.fontSize = 64.0f;
  m._t = label;
  Part(root, "Glow", engine::Primitives::Sphere(), FuelSellArt::Lit(c, "Pickup glow"), Vec3(0, -0.35f, 0),
       Vec3(0.25f));
  // Rises while it shows what it gave; the bonus removes itself.
  engine::Tweens::LocalMoveY(labelGo.transform(), 1.2f, Multyplyer::kLifetime).SetEase(engine::Ease::OutQuad);
}

// Both anchors share one point, so the size is absolute and does not stretch with the parent, and
// pos is the offset from that point. The money bar, for example, hangs 60 units below the top
// centre.
engine::RectTransform& Rect(engine::GameObject& go, Vec2 anchor, Vec2 pos, Vec2 size) {
  auto& r = go.AddComponent<engine::RectTransform>();
  r.SetAnchors(anchor, anchor);
  r.SetAnchoredPosition(pos);
  r.SetSizeDelta(size);
  return r;
}

void BuildMoneyLabel(engine::GameObject& root) {
  Rect(root, {0.5f, 1.0f}, {0.0f, -60.0f}, {320.0f, 72.0f});
  auto& back = root.AddComponent<engine::Image>();
  back.SetSprite(FuelSellArt::RoundedBar());
  // Slicing keeps the rounded corners in shape while the bar is stretched to 320 by 72.
  back.type = engine::ImageType::Sliced;
  back.SetColor(Color(0.08f, 0.09f, 0.12f, 0.7f));
  // The counter is display only; as a raycast target it would catch taps meant for what lies
  // beneath it.
  back.raycastTarget = false;
  engine::GameObject& icon = Child(root, "Coin");
  Rect(icon, {0.0f, 0.5f}, {40.0f, 0.0f}, {52.0f, 52.0f});
  auto& iconImage = icon.AddComponent<engine::Image>();
  iconImage.SetSprite(FuelSellArt::CoinIcon());
  iconImage.raycastTarget = false;
  engine::GameObject& text = Child(root, "Amount");
  Rect(text, {0.5f, 0.5f}, {24.0f, 0.0f}, {240.0f, 64.0f});
  auto& label = text.AddComponent<engine::Label>();
  label.SetFontSize(46.0f);
  label.SetBold(true);
  label.SetAlignment(engine::TextAlignment::Center);
  label.SetWordWrapping(false);
  label.SetColor(Color(1.0f, 0.93f, 0.55f));
  label.raycastTarget = false;
  // Money has to share its object with the RectTransform, because SaleFx looks for that on the
  // counter to aim its coins. SaleFx also punches the label set here.
  root.AddComponent<Money>().text = label;
  root.AddComponent<CoinFxReceiver>();
}

void BuildCoinFx(engine::GameObject& root) {
  auto& emitter = root.AddComponent<CoinFxEmitter>();
  // The template is a builder as well: the lambda runs for each coin made from it, not here.
  emitter.m_CoinUITemplate = {"FlyingCoin", [](engine::GameObject& coin) {
                                Rect(coin, {0.5f, 0.5f}, {0.0f, 0.0f}, {44.0f, 44.0f});
                                auto& image = coin.AddComponent<engine::Image>();
                                image.SetSprite(FuelSellArt::CoinIcon());
                                image.raycastTarget = false;
                              }};
}

}  // namespace

void AddSaleFx(engine::Engine& e, engine::Transform& parent, Money& money, OldGenericRewardAnimator& animator) {
  engine::GameObject& root = e.CreateGameObject("SaleFx", &parent);
  // A zero-sized holder in the centre of the parent. It must have a RectTransform, since SaleFx
  // converts the tray's screen position into the space of the origin's parent and shows no coins
  // without one.
  Rect(root, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  engine::GameObject& from = Child(root, "SaleOrigin");
  Rect(from, {0.5f, 0.5f}, {0.0f, 0.0f}, {10.0f, 10.0f});
  auto& fx = root.AddComponent<SaleFx>();
  fx.money = &money;
  fx.animator = &animator;
  fx.origin = from.GetComponent<engine::RectTransform>();
}

engine::Prefab MoneyLabel() { return {"Money", BuildMoneyLabel}; }
engine::Prefab CoinFx() { return {"CoinFx", BuildCoinFx}; }
engine::Prefab SellingZone() { return {"Sell", BuildSellingZone}; }
engine::Prefab Coin(int kind) {
  // The kind is captured by value because the prefab is kept and run long after this call has
  // returned; the treadmill and pickup builders below do the same.
  return {"Coin" + std::to_string(kind), [kind](engine::GameObject& root) { BuildCoin(root, kind); }};
}
engine::Prefab Treadmill(bool right, float length, int extraPieces) {
  return {"Treadmill", [=](engine::GameObject& root) { BuildTreadmill(root, right, length, extraPieces); }};
}
engine::Prefab Pickup(PickupKind kind) {
  return {"Bonus", [kind](engine::GameObject& root) { BuildPickup(root, kind); }};
}

}  // namespace cubedig::SellPrefabs
