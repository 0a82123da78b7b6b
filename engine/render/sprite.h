#pragma once
// Sprite: a picture to draw in the world: a texture, the sub-rectangle of it that is the
// picture, a pivot (0..1 from the picture's bottom-left corner; the point the object's
// transform sits on), a border for sliced drawing and the pixels per world unit.
//
// Loaded through the built-in resources: "<path>.png" with an optional
// "<path>.sprite.json" beside it:
//   {"rect": [x, y, width, height],   // pixels, from the texture's top-left; default all
//    "pivot": [0.5, 0.5],
//    "border": [left, bottom, right, top],  // pixels; default none
//    "pixelsPerUnit": 100}
// Every key is optional.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/math_types.h"
#include "engine/template/field_codec.h"

namespace engine {

class Sprite {
 public:
  static constexpr float kDefaultPixelsPerUnit = 100;

  // The whole texture (or `rect` of it), pivot at the centre. Throws std::invalid_argument
  // for a null texture, a rect outside it or a pixels-per-unit that is not positive.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, const RectF* rect = nullptr,
                                        Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = kDefaultPixelsPerUnit,
                                        Vector4 border = {});
  // Through the resources, cached while someone holds the sprite. Missing or undecodable:
  // an error line and null. A broken .sprite.json: an error line naming the file and null.
  static std::shared_ptr<Sprite> Load(std::string_view resourcePath);

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  // Pixels of the texture, from its top-left corner.
  const RectF& rect() const { return rect_; }
  Vector2 pivot() const { return pivot_; }
  // left, bottom, right, top in pixels.
  Vector4 border() const { return border_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // The picture's size in world units.
  Vector2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
  const std::string& resourcePath() const { return resourcePath_; }
  // The picture's name: its file name for a loaded sprite, its entry's name in an atlas.
  const std::string& name() const { return name_; }
  void SetName(std::string name) {
    name_ = std::move(name);
    record_.Set(name_, sizeof(Sprite));
  }

 private:
  std::shared_ptr<Texture> texture_;
  RectF rect_;
  Vector2 pivot_{0.5f, 0.5f};
  Vector4 border_;
  float pixelsPerUnit_ = kDefaultPixelsPerUnit;
  std::string resourcePath_;
  std::string name_;
  // A sprite keeps only its placement; the pixels are its texture's.
  LoadedObjectRecord record_{LoadedKind::Sprite, "", 0};
};

// A sprite field in templates: the sprite's resource path (checked to exist when the
// template loads) or null.
template <>
struct FieldCodec<std::shared_ptr<Sprite>> : CopyByValue<std::shared_ptr<Sprite>> {
  static void Read(const nlohmann::json& v, std::shared_ptr<Sprite>& out, FieldContext& ctx);
};

}  // namespace engine
