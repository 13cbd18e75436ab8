/*
 * Lays out, draws and hit-tests the trees of the registered canvases, and turns pointer, text and
 * key input into calls on their components. Layout, Draw and Hit each walk a tree parent first,
 * using the component lists cached by NodeOf; Draw hands alpha and clip down, Hit hands down
 * whether graphics may be hit. Drawing and hit testing go through canvases and children in the
 * same order, and the last hit wins, so the pointer finds what was drawn on top. Press, drag and
 * hover state is kept per pointer id between FeedPointer calls, while one selection, shared by all
 * pointers, receives text and keys.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/WorldLabel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextShaper.h"
#include "engine/ui/UiMeshBuilder.h"

namespace engine {

namespace {

// Covers the component alone. Whether its object is active in the hierarchy is a separate test
// that callers make themselves.
bool Live(const Component* c) { return c && !c->IsDestroyPending() && c->enabled(); }

// Climbs from the object towards the root and returns the first live component that implements H,
// so a press on a label inside a button reaches the button. Inactive objects are passed over
// without ending the climb; a null object gives null.
template <class H>
Component* FindHandler(GameObject* go) {
  for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) {
    GameObject& o = t->gameObject();
    if (!o.activeInHierarchy()) continue;
    for (const auto& c : o.components())
      if (dynamic_cast<H*>(c.get()) && Live(c.get())) return c.get();
  }
  return nullptr;
}

// Checks the target again at delivery, because a handler called earlier in the same report may
// have destroyed, disabled or deactivated it. A target that doesn't implement H is silently left
// out, so callers can send without knowing what it supports.
template <class H, class F>
void Send(const Ref<Component>& target, F&& f) {
  Component* c = target.Get();
  if (!Live(c) || !c->gameObject().activeInHierarchy()) return;
  if (auto* h = dynamic_cast<H*>(c)) f(*h);
}

// Box around the four corners in pixels, y down, rounded outwards. At height 1080, y from 100.5 to
// 200.2 gives top 879 and bottom 980, so h = 101. A rotated rectangle yields its enclosing box,
// not its exact shape.
UiClipRect ScreenBounds(const RectTransform& rt, int screenH) {
  auto corners = rt.GetWorldCorners();
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const auto& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  int ix0 = static_cast<int>(std::floor(x0)), ix1 = static_cast<int>(std::ceil(x1));
  int iy0 = static_cast<int>(std::floor(static_cast<float>(screenH) - y1));
  int iy1 = static_cast<int>(std::ceil(static_cast<float>(screenH) - y0));
  return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

UiClipRect Intersect(const UiClipRect& a, const UiClipRect& b) {
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

UiSystem::UiSystem(Scene& scene) : engine_(scene.engine()) {
  width_ = engine_.screen().width();
  height_ = engine_.screen().height();
}

UiSystem::~UiSystem() = default;

UiSystem& UiSystem::Of(Engine& engine) { return engine.persistentScene().Service<UiSystem>(); }

void UiSystem::Register(Canvas& canvas) {
  // Registering twice keeps a single entry; otherwise the canvas would be laid out and drawn
  // twice.
  for (const auto& c : canvases_)
    if (c.Get() == &canvas) return;
  canvases_.emplace_back(&canvas);
}

void UiSystem::Unregister(Canvas& canvas) {
  // Entries whose reference has become null are swept out on the same occasion.
  std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return c.Get() == &canvas || c.IsNull(); });
}

std::vector<Canvas*> UiSystem::canvases() const {
  std::vector<Canvas*> out;
  for (const auto& c : canvases_)
    if (Canvas* p = c.Get(); p && !p->IsDestroyPending() && p->isActiveAndEnabled()) out.push_back(p);
  // Lower sortingOrder comes first and is therefore drawn underneath; equal values fall back to
  // the registration order. The result is a separate vector, so registering or unregistering a
  // canvas during a walk doesn't disturb the loop.
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->registrationOrder() < b->registrationOrder();
  });
  return out;
}

GlyphAtlas& UiSystem::atlas() {
  // Built on the first call and kept from then on.
  if (!atlas_) atlas_ = std::make_unique<GlyphAtlas>(FontLibrary::Shared());
  return *atlas_;
}

// ------------------------------------------------------------------ layout

void UiSystem::UpdateLayout() { UpdateLayout(engine_.screen().width(), engine_.screen().height()); }

void UiSystem::ForgetGone() {
  // Now and then, so that the cost stays a sliver of a frame. The count is
  // of layouts, not draws: a headless game lays out (for the pointer) but
  // never draws, and every scene load would otherwise leave its objects'
  // entries behind.
  if (++layouts_ % 120 != 0) return;
  // The map keys are raw pointers that may dangle by now, so they are never followed. The shared
  // life block outlives its object and tells whether it is still there.
  std::erase_if(nodes_, [](const auto& kv) { return !kv.second.life || kv.second.life->object == nullptr; });
  std::erase_if(worldTexts_, [](const auto& kv) { return !kv.second.life || kv.second.life->object == nullptr; });
}

void UiSystem::UpdateLayout(int width, int height) {
  ForgetGone();
  // A size with a zero or negative side is ignored and the last usable one stays in force.
  if (width > 0 && height > 0) {
    width_ = width;
    height_ = height;
  }
  for (Canvas* c : canvases()) {
    c->FitToScreen(width_, height_);
    // The whole tree finishes axis 0 before axis 1 begins, so work on the second axis can build on
    // sizes settled along the first.
    Layout(c->transform(), 0);
    Layout(c->transform(), 1);
  }
}

const UiSystem::Node& UiSystem::NodeOf(GameObject& go) {
  const auto& comps = go.components();
  Node& n = nodes_[&go];
  const Component* last = comps.empty() ? nullptr : comps.back().get();
  // The entry is reused while the life block, the component count and the last component all
  // match. The life block tells apart a new object that was allocated at the address of a
  // destroyed one.
  if (n.life == go.Life() && n.count == comps.size() && n.last == last) return n;
  // Starts from an empty entry, so no pointer to a removed component survives. Inserting other
  // objects into the map doesn't invalidate the returned reference.
  n = Node{};
  n.life = go.Life();
  n.count = comps.size();
  n.last = last;
  for (const auto& cp : comps) {
    Component* c = cp.get();
    if (auto* r = dynamic_cast<RectTransform*>(c)) n.rect = r;
    if (dynamic_cast<CanvasGroup*>(c)) n.groups.push_back(c);
    if (auto* m = dynamic_cast<RectMask*>(c)) n.mask = m;
    if (auto* g = dynamic_cast<Graphic*>(c)) n.graphics.push_back(g);
    if (auto* lc = dynamic_cast<LayoutController*>(c)) n.controllers.emplace_back(c, lc);
  }
  return n;
}

void UiSystem::Layout(Transform& t, int axis) {
  GameObject& go = t.gameObject();
  if (!go.activeInHierarchy()) return;
  const Node& n = NodeOf(go);
  // The object's own rectangle is applied first, so its controllers work from current values.
  if (n.rect && Live(n.rect)) n.rect->Apply();
  // Fitters first, then groups (in component order otherwise).
  for (int order = 0; order <= 1; ++order)
    for (const auto& [c, lc] : n.controllers)
      if (Live(c) && (lc->layoutOrder() <= 0) == (order == 0)) lc->ApplyLayout(axis);
  // Children come last, after the controllers here had the chance to place and size them.
  for (Transform* child : t.children()) Layout(*child, axis);
}

// ------------------------------------------------------------------ drawing

const UiDrawList* UiSystem::BuildDrawList(int width, int height) {
  // Layout comes first because drawing reads the rectangles and height_ that it sets. The returned
  // list is a member and is rebuilt by the next call.
  UpdateLayout(width, height);
  list_.Clear();
  UiMeshBuilder mb(list_, atlas());
  for (Canvas* c : canvases()) Draw(c->transform(), 1.0f, false, {}, mb);
  return &list_;
}

// Alpha and clip are passed by value: a change made here reaches this object's subtree but not its
// siblings.
void UiSystem::Draw(Transform& t, float alpha, bool clip, UiClipRect clipRect, UiMeshBuilder& mb) {
  GameObject& go = t.gameObject();
  if (!go.activeInHierarchy()) return;
  const Node& n = NodeOf(go);
  for (Component* c : n.groups)
    if (Live(c)) {
      auto* g = static_cast<CanvasGroup*>(c);
      // Nested groups multiply: 0.5 inside 0.5 gives 0.25. A group that ignores its parents starts
      // again from 1 and gives 0.5.
      alpha = (g->ignoreParentGroups ? 1.0f : alpha) * g->alpha();
    }
  if (alpha <= 0.0f) return;
  if (clip && (clipRect.w <= 0 || clipRect.h <= 0)) return;
  const RectTransform* rt = n.rect && Live(n.rect) ? n.rect : nullptr;
  bool begun = false;
  for (Graphic* g : n.graphics) {
    if (!Live(g)) continue;
    if (clip && rt) {
      // Leaves out only this object's graphic. The children are still visited, since they may lie
      // outside their parent's rectangle.
      UiClipRect b = Intersect(ScreenBounds(*rt, height_), clipRect);
      if (b.w <= 0 || b.h <= 0) continue;
    }
    // Begin waits for the first graphic that survives the checks, so objects with nothing to draw
    // skip the matrix work; further graphics of the object share it.
    if (!begun) {
      mb.Begin(t.localToWorldMatrix(), alpha, clip, clipRect, height_);
      begun = true;
    }
    g->Populate(mb);
  }
  if (n.mask && Live(n.mask) && rt) {
    // Set after the object's own graphics, so a mask clips its children but not itself. Inside
    // another mask the two areas are intersected.
    UiClipRect mr = ScreenBounds(*rt, height_);
    clipRect = clip ? Intersect(clipRect, mr) : mr;
    clip = true;
  }
  for (Transform* child : t.children()) Draw(*child, alpha, clip, clipRect, mb);
}

const UiDrawList* UiSystem::LayoutWorldLabel(const WorldLabel& label) {
  WorldText& w = worldTexts_[&label];
  // The life block is compared as well, so a new label at a reused address doesn't get the old
  // label's quads.
  if (w.life == label.Life() && w.text == label.text && w.size == label.fontSize && w.color == label.color)
    return &w.list;
  w.life = label.Life();
  w.text = label.text;
  w.size = label.fontSize;
  w.color = label.color;
  w.list.Clear();
  // Written as a negation so that a NaN size is caught too. The key fields are already stored, so
  // the empty result is cached like any other.
  if (label.text.empty() || !(label.fontSize > 0.0f)) return &w.list;
  const FontLibrary& fonts = FontLibrary::Shared();
  ShapedText shaped = ShapeText(ParseRichText(label.text, true, false), false, fonts, nullptr);
  TextLayoutParams p;
  p.fontSize = p.nominalSize = label.fontSize;
  p.alignH = TextAlignH::Center;
  TextLayout lay = LayoutText(shaped, p, fonts);
  // Centre the block: lines are centred on x = 0 already (a zero-wide box).
  const float dy = -lay.height * 0.5f;
  GlyphAtlas& a = atlas();
  UiMeshBuilder mb(w.list, a);
  // Identity, y flipped by a zero screen height: local y-up in, y-down out.
  mb.Begin(Mat4(1.0f), 1.0f, false, {}, 0);
  for (const PlacedGlyph& g : lay.glyphs) {
    if (g.sprite >= 0) continue;
    int px = static_cast<int>(std::lround(g.size));
    const AtlasGlyph& ag = a.Get(g.face, g.bold, g.glyph, px);
    if (ag.width == 0) continue;
    // Scales from the raster size, taken as px held to 4..256, to the wanted size: 12.4 uses 12
    // and k of about 1.033, 300 uses 256 and about 1.17.
    const float k = g.size / static_cast<float>(std::clamp(px, 4, 256));
    float x0 = g.x + static_cast<float>(ag.left) * k, x1 = x0 + static_cast<float>(ag.width) * k;
    float top = g.y + dy - static_cast<float>(ag.top) * k, bottom = top + static_cast<float>(ag.height) * k;
    // The layout's y runs down and the builder expects y up, hence the minus signs: a top of -8
    // goes in as 8 and the builder's flip returns it to -8.
    const Vec2 pos[4] = {{x0, -bottom}, {x0, -top}, {x1, -top}, {x1, -bottom}};
    const Vec2 uv[4] = {{ag.u0, ag.v1}, {ag.u0, ag.v0}, {ag.u1, ag.v0}, {ag.u1, ag.v1}};
    // A colour set in the text replaces the label's, but the label's alpha still applies: 0.5 and
    // 0.5 give 0.25. Fading a label thus fades its coloured parts too.
    mb.Quad(pos, uv, g.hasColor ? g.color.WithAlpha(g.color.a * label.color.a) : label.color, a.Page(ag.page), true);
  }
  return &w.list;
}

// ------------------------------------------------------------------ hit testing

GameObject* UiSystem::Raycast(Vec2 p) {
  // Must precede the flip below, which reads height_, and the hit test, which reads the
  // rectangles.
  UpdateLayout();
  return RaycastScreen({p.x, static_cast<float>(height_) - p.y});
}

GameObject* UiSystem::RaycastScreen(Vec2 p) {
  GameObject* hit = nullptr;
  // Does no layout of its own, so the caller has to have run it. Later canvases overwrite the hit
  // of earlier ones.
  for (Canvas* c : canvases()) Hit(c->transform(), p, true, hit);
  return hit;
}

void UiSystem::Hit(Transform& t, Vec2 p, bool blocks, GameObject*& hit) {
  GameObject& go = t.gameObject();
  if (!go.activeInHierarchy()) return;
  const Node& n = NodeOf(go);
  for (Component* c : n.groups)
    if (Live(c)) {
      auto* g = static_cast<CanvasGroup*>(c);
      // A false value doesn't end the walk: a group further down that ignores its parents can make
      // its subtree hittable again.
      blocks = (g->ignoreParentGroups || blocks) && g->blocksRaycasts;
    }
  const RectTransform* rt = n.rect && Live(n.rect) ? n.rect : nullptr;
  const bool masked = n.mask && Live(n.mask);
  Vec2 local;
  bool haveLocal = rt && RectUtility::ScreenPointToLocalPoint(*rt, p, local);
  if (blocks && haveLocal) {
    for (Graphic* g : n.graphics)
      if (Live(g) && g->raycastTarget && g->HitTest(local)) {
        // Replaces a hit found earlier, as this object is drawn later. One matching graphic is
        // enough.
        hit = &go;
        break;
      }
  }
  // Outside a mask nothing below it can be hit.
  if (masked && !(haveLocal && rt->rect().Contains(local))) return;
  for (Transform* child : t.children()) Hit(*child, p, blocks, hit);
}

// ------------------------------------------------------------------ pointer

PointerEventData UiSystem::EventFor(const PointerState& s, GameObject* target) const {
  // The pointer id, the delta and the scroll amount are left for the caller to fill in.
  PointerEventData e;
  e.position = s.position;
  e.pressPosition = s.pressPosition;
  e.dragging = s.dragging;
  e.target = target;
  return e;
}

void UiSystem::UpdateHover(PointerState& s, GameObject* target, const PointerEventData& e) {
  // The target and its ancestors, innermost first. They are held as references because the
  // handlers below may destroy objects. A null target leaves the chain empty, so everything
  // hovered gets its exit.
  std::vector<Ref<GameObject>> chain;
  for (Transform* t = target ? &target->transform() : nullptr; t; t = t->parent()) chain.emplace_back(&t->gameObject());
  auto contains = [](const std::vector<Ref<GameObject>>& v, GameObject* g) {
    return std::any_of(v.begin(), v.end(), [g](const Ref<GameObject>& r) { return r.Get() == g; });
  };
  for (const auto& old : s.hovered) {
    GameObject* g = old.Get();
    // Objects in both chains get neither exit nor enter: moving between two children of a panel
    // leaves the panel hovered.
    if (!g || contains(chain, g)) continue;
    for (const auto& c : g->components())
      if (Live(c.get()))
        if (auto* h = dynamic_cast<PointerExitHandler*>(c.get())) h->OnPointerExit(e);
  }
  auto previous = std::move(s.hovered);
  s.hovered = chain;
  // Enters run from the outermost object inwards, the reverse of the exits above.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    GameObject* g = it->Get();
    if (!g || contains(previous, g)) continue;
    for (const auto& c : g->components())
      if (Live(c.get()))
        if (auto* h = dynamic_cast<PointerEnterHandler*>(c.get())) h->OnPointerEnter(e);
  }
}

void UiSystem::FeedPointer(const PointerInput& in) {
  UpdateLayout();
  PointerState& s = pointers_[in.id];
  Vec2 pos(in.position.x, static_cast<float>(height_) - in.position.y);
  Vec2 delta = pos - s.position;
  s.position = pos;
  GameObject* target = RaycastScreen(pos);
  // Recorded before the dispatcher check, so IsPointerOverUi keeps up even while events are
  // switched off.
  s.over = target;
  if (!dispatcherEnabled_) return;

  PointerEventData e = EventFor(s, target);
  e.pointerId = in.id;
  e.delta = delta;
  const bool touch = in.id >= 0;
  // The mouse hovers at any time, a finger only while it touches.
  if (!touch || in.down || in.held) UpdateHover(s, target, e);

  if (in.down) {
    s.pressed = true;
    s.pressPosition = pos;
    s.dragging = false;
    s.eligibleForClick = true;
    e.pressPosition = pos;
    // A press selects the nearest text input, or clears the selection if there is none under the
    // pointer.
    Component* selectable = FindHandler<TextInputHandler>(target);
    if (selectable != selected_.Get()) Select(selectable);
    Component* down = FindHandler<PointerDownHandler>(target);
    s.click = FindHandler<PointerClickHandler>(target);
    // Without a down handler the click handler stands in as the pressed element, so it can still
    // receive the up event and be compared with the drag handler.
    s.press = down ? down : s.click.Get();
    s.drag = FindHandler<DragHandler>(target);
    if (down) Send<PointerDownHandler>(s.press, [&](PointerDownHandler& h) { h.OnPointerDown(e); });
  }

  // A release is handled as a release: movement in the same report does
  // not start a drag.
  if (s.pressed && in.held && !in.up && s.drag) {
    // Measured from the press position, not from the last report, so slow movement adds up: with
    // the default of 10, an offset of (6, 8) just starts a drag.
    if (!s.dragging && glm::length(pos - s.pressPosition) >= dragThreshold) {
      s.dragging = true;
      e.dragging = true;
      Send<BeginDragHandler>(s.drag, [&](BeginDragHandler& h) { h.OnBeginDrag(e); });
      // A drag taken by something other than the pressed element ends the press.
      if (s.press.Get() != s.drag.Get()) {
        Send<PointerUpHandler>(s.press, [&](PointerUpHandler& h) { h.OnPointerUp(e); });
        s.eligibleForClick = false;
        // Keeps the release below from sending a second up event to the same element.
        s.press.Reset();
      }
    }
    // Also runs in the report that began the drag, so the first movement isn't lost.
    if (s.dragging && delta != Vec2(0.0f))
      Send<DragHandler>(s.drag, [&](DragHandler& h) { h.OnDrag(e); });
  }

  if (in.up && s.pressed) {
    Send<PointerUpHandler>(s.press, [&](PointerUpHandler& h) { h.OnPointerUp(e); });
    // Looked up anew at the release point: a click needs the same handler under the pointer at
    // press and release. Up comes before the click, and the end of a drag comes last.
    Component* click = FindHandler<PointerClickHandler>(target);
    if (s.eligibleForClick && click && click == s.click.Get())
      Send<PointerClickHandler>(s.click, [&](PointerClickHandler& h) { h.OnPointerClick(e); });
    if (s.dragging) Send<EndDragHandler>(s.drag, [&](EndDragHandler& h) { h.OnEndDrag(e); });
    s.pressed = s.dragging = s.eligibleForClick = false;
    s.press.Reset();
    s.click.Reset();
    s.drag.Reset();
    // A lifted finger hovers over nothing, so the whole chain gets its exits.
    if (touch) UpdateHover(s, nullptr, e);
  }

  if (in.wheel != Vec2(0.0f)) {
    e.scrollDelta = in.wheel;
    // The wheel goes to the nearest scroll handler under the pointer, whether or not anything is
    // pressed.
    if (Component* sc = FindHandler<ScrollHandler>(target))
      Send<ScrollHandler>(Ref<Component>(sc), [&](ScrollHandler& h) { h.OnScroll(e); });
  }
  // The mouse stays over its element after a release, but a lifted finger must not keep reporting
  // one.
  if (touch && !in.held && !in.down) s.over.Reset();
}

bool UiSystem::IsPointerOverUi(int pointerId) const {
  auto it = pointers_.find(pointerId);
  // A pointer id that was never fed counts as not over the interface.
  return it != pointers_.end() && it->second.over.Get() != nullptr;
}

void UiSystem::SetDispatcherEnabled(bool on) {
  if (on == dispatcherEnabled_) return;
  dispatcherEnabled_ = on;
  // Presses end here without an up or end-drag event. The hover chains stay, so objects left in
  // the meantime get their exit at the next hover update.
  if (!on)
    for (auto& [id, s] : pointers_) {
      s.pressed = s.dragging = s.eligibleForClick = false;
      s.press.Reset();
      s.click.Reset();
      s.drag.Reset();
    }
}

void UiSystem::Select(Component* component) {
  Component* old = selected_.Get();
  if (old == component) return;
  // Stored before the callbacks run, so a handler that asks for the selection sees the new one.
  selected_ = component;
  if (auto* h = dynamic_cast<TextInputHandler*>(old)) h->OnDeselect();
  if (auto* h = dynamic_cast<TextInputHandler*>(component)) h->OnSelect();
  bool text = dynamic_cast<TextInputHandler*>(component) != nullptr;
  // Fires only when text input starts or stops being needed; moving from one text field to another
  // leaves it on.
  if (text != textInput_) {
    textInput_ = text;
    textInputChanged_.Invoke(text);
  }
}

void UiSystem::FeedText(std::string_view utf8) {
  // Text is dropped when nothing suitable is selected or the selected component isn't live; the
  // selection itself stays as it was.
  if (auto* h = dynamic_cast<TextInputHandler*>(selected_.Get()); h && Live(selected_.Get())) h->OnTextInput(utf8);
}

void UiSystem::FeedKey(UiKey key) {
  if (auto* h = dynamic_cast<TextInputHandler*>(selected_.Get()); h && Live(selected_.Get())) h->OnKey(key);
}

}  // namespace engine
