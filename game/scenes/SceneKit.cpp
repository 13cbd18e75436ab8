/*
 * Builds configured engine objects for the scene code, from single rectangles up to whole buttons.
 * The larger builders are made from the smaller ones: MenuButton uses Node for its rectangles,
 * Fill for its colours and TextKey for its caption, and TextKey in turn adjusts a label made by
 * Text. The returned references let a caller tune the result further.
 */
#include "game/scenes/SceneKit.h"

#include <cstdlib>
#include <filesystem>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/UIAudio.h"
#include "game/localization/Translator.h"
#include "game/ui/ButtonWithIcon.h"

namespace cubedig::SceneKit {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

Color Rgb(int r, int g, int b, int a) { return Color::FromBytes(r, g, b, a); }

// An empty environment variable counts as unset. The second step looks for the requested file
// itself, not just the directory, so a file missing from ./content falls through to the last
// choice. The first and last choices are returned without checking that the file exists.
std::string ContentPath(const std::string& relative) {
  if (const char* dir = std::getenv("CUBEDIG_CONTENT_DIR"); dir && *dir) return std::string(dir) + "/" + relative;
  if (std::filesystem::exists("content/" + relative)) return "content/" + relative;
#ifdef CUBEDIG_CONTENT_DIR
  return std::string(CUBEDIG_CONTENT_DIR) + "/" + relative;
#else
  return "content/" + relative;
#endif
}

// With equal anchors `size` is the rectangle's real size; with stretched anchors it is added to
// the parent's span, so a negative value shrinks it.
engine::GameObject& Node(engine::Engine& e, const std::string& name, engine::Transform& parent, Vec2 anchorMin,
                         Vec2 anchorMax, Vec2 pivot, Vec2 pos, Vec2 size) {
  engine::GameObject& go = e.CreateGameObject(name, &parent);
  auto& rt = go.AddComponent<engine::RectTransform>();
  rt.SetAnchors(anchorMin, anchorMax);
  rt.SetPivot(pivot);
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(pos);
  return go;
}

engine::GameObject& Stretch(engine::Engine& e, const std::string& name, engine::Transform& parent, Vec2 offsetMin,
                            Vec2 offsetMax) {
  engine::GameObject& go = e.CreateGameObject(name, &parent);
  auto& rt = go.AddComponent<engine::RectTransform>();
  rt.SetAnchors({0, 0}, {1, 1});
  rt.SetOffsetMin(offsetMin);
  rt.SetOffsetMax(offsetMax);
  return go;
}

engine::Image& Fill(engine::GameObject& go, Color c, bool raycast) {
  auto& img = go.AddComponent<engine::Image>();
  img.SetColor(c);
  img.raycastTarget = raycast;
  return img;
}

engine::Label& Text(engine::Engine& e, engine::Transform& parent, const std::string& name, const std::string& text,
                    float size, engine::TextAlignment align, Color color, Vec2 anchorMin, Vec2 anchorMax,
                    Vec2 offsetMin, Vec2 offsetMax) {
  engine::GameObject& go = e.CreateGameObject(name, &parent);
  auto& rt = go.AddComponent<engine::RectTransform>();
  rt.SetAnchors(anchorMin, anchorMax);
  rt.SetOffsetMin(offsetMin);
  rt.SetOffsetMax(offsetMax);
  auto& l = go.AddComponent<engine::Label>();
  l.SetText(text);
  l.SetFontSize(size);
  l.SetAlignment(align);
  l.SetColor(color);
  // Text stays on one line, and clicks pass through to whatever the label sits on.
  l.SetWordWrapping(false);
  l.raycastTarget = false;
  return l;
}

engine::Label& TextKey(engine::Engine& e, engine::Transform& parent, const std::string& name, const std::string& key,
                       float size, engine::TextAlignment align, Color color, Vec2 anchorMin, Vec2 anchorMax,
                       Vec2 offsetMin, Vec2 offsetMax) {
  // The text starts empty and Translator::Show fills it in. At size 40, auto sizing may go down to
  // 22.
  engine::Label& l = Text(e, parent, name, "", size, align, color, anchorMin, anchorMax, offsetMin, offsetMax);
  // Some languages need more room than the box was drawn for.
  l.SetAutoSize(true, size * 0.55f, size);
  Translator::Show(l, key);
  return l;
}

ButtonWithIcon& MenuButton(engine::Engine& e, engine::Transform& parent, const std::string& name,
                           const std::string& caption, Vec2 pos, Vec2 size, Color face, Color base, Vec2 anchor) {
  // `anchor` doubles as the pivot, so the default {0, 1} measures `pos` from the parent's top left
  // corner to the button's own.
  engine::GameObject& go = Node(e, name, parent, anchor, anchor, anchor, pos, size);
  // The base keeps raycasts on while the face and caption have them off, so the pointer hits the
  // object that carries the Button.
  Fill(go, base);
  // The face is 8 units shorter than the base and raised by 4: on a button 100 high it covers 8 to
  // 100, leaving a dark lip along the bottom.
  engine::GameObject& top = Node(e, "Face", go.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 4}, {0, -8});
  auto& faceImg = Fill(top, face, false);
  // Tagged, the interface sound player gives it a click and a buzz.
  go.SetTag(UIAudio::kButtonTag);
  auto& btn = go.AddComponent<engine::Button>();
  btn.SetTargetGraphic(&faceImg);
  btn.colors.highlightedColor = Color(1.08f, 1.08f, 1.08f, 1.0f);
  if (!caption.empty())
    TextKey(e, top.transform(), "Caption", caption, size.y * 0.46f, engine::TextAlignment::Center, Color::White())
        .SetBold(true);
  auto& entry = go.AddComponent<ButtonWithIcon>();
  entry.btn = &btn;
  entry.activeIcon = &ButtonWithIcon::BuildFocusFrame(go);
  return entry;
}

engine::GameObject& Canvas(engine::Engine& e, const std::string& name, int sortOrder) {
  engine::GameObject& go = e.CreateGameObject(name);
  go.AddComponent<engine::RectTransform>();
  auto& scaler = go.AddComponent<engine::CanvasScaler>();
  scaler.referenceResolution = {1920.0f, 1080.0f};
  // Width and height weigh equally, so neither decides the scale alone.
  scaler.matchWidthOrHeight = 0.5f;
  go.AddComponent<engine::Canvas>().sortingOrder = sortOrder;
  return go;
}

engine::GameObject& Part(engine::GameObject& parent, const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                         const std::shared_ptr<engine::Material>& material, Vec3 pos, Vec3 scale, Vec3 euler) {
  return engine::AddMeshPart(parent, name, std::move(mesh), material, pos, scale, euler);
}

std::shared_ptr<engine::Material> Paint(Color c, const std::string& name) { return engine::Material::Lit(c, name); }

}  // namespace cubedig::SceneKit
