#pragma once
// Small builders shared by the scene assemblies: where content lives,
// interface rectangles, filled images, labels, chunky buttons with the
// focus frame, and lit primitive parts for the 3D set.

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Label.h"

namespace engine {
class Button;
class Image;
class Material;
class Mesh;
}  // namespace engine

namespace cubedig {

class ButtonWithIcon;

namespace SceneKit {

engine::Color Rgb(int r, int g, int b, int a = 255);

// A path under the content directory: $CUBEDIG_CONTENT_DIR, ./content, or
// the source tree's content/ the build knows.
std::string ContentPath(const std::string& relative);

engine::GameObject& Node(engine::Engine& e, const std::string& name, engine::Transform& parent, engine::Vec2 anchorMin,
                         engine::Vec2 anchorMax, engine::Vec2 pivot, engine::Vec2 pos, engine::Vec2 size);
// A rectangle stretched over its parent with these edge offsets.
engine::GameObject& Stretch(engine::Engine& e, const std::string& name, engine::Transform& parent,
                            engine::Vec2 offsetMin = {0, 0}, engine::Vec2 offsetMax = {0, 0});
engine::Image& Fill(engine::GameObject& go, engine::Color c, bool raycast = true);
engine::Label& Text(engine::Engine& e, engine::Transform& parent, const std::string& name, const std::string& text,
                    float size, engine::TextAlignment align, engine::Color color, engine::Vec2 anchorMin = {0, 0},
                    engine::Vec2 anchorMax = {1, 1}, engine::Vec2 offsetMin = {0, 0},
                    engine::Vec2 offsetMax = {0, 0});
// The same showing the translation of `key`, kept in the current language
// and shrunk (to about half) where a language's text is longer than the box.
engine::Label& TextKey(engine::Engine& e, engine::Transform& parent, const std::string& name, const std::string& key,
                       float size, engine::TextAlignment align, engine::Color color, engine::Vec2 anchorMin = {0, 0},
                       engine::Vec2 anchorMax = {1, 1}, engine::Vec2 offsetMin = {0, 0},
                       engine::Vec2 offsetMax = {0, 0});
// A darker base under a bright face, a caption (the translation of the key
// `caption`; none when empty) and the golden focus frame.
ButtonWithIcon& MenuButton(engine::Engine& e, engine::Transform& parent, const std::string& name,
                           const std::string& caption, engine::Vec2 pos, engine::Vec2 size, engine::Color face,
                           engine::Color base, engine::Vec2 anchor = {0, 1});
// A screen-space canvas scaled from 1920 x 1080.
engine::GameObject& Canvas(engine::Engine& e, const std::string& name, int sortOrder = 0);

// A lit primitive part of the 3D set.
engine::GameObject& Part(engine::GameObject& parent, const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                         const std::shared_ptr<engine::Material>& material, engine::Vec3 pos, engine::Vec3 scale,
                         engine::Vec3 euler = engine::Vec3(0));
std::shared_ptr<engine::Material> Paint(engine::Color c, const std::string& name);

}  // namespace SceneKit
}  // namespace cubedig
