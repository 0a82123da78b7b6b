#pragma once
// SpriteRenderer: draws a sprite on its object's transform, the sprite's pivot on the
// object's position, in the plane of the object.
//
// Draw modes: Simple draws the sprite at its own size (pixels / pixelsPerUnit); Sliced
// draws it at `size`, the border parts kept at their size and the middle stretched; Tiled
// fills `size` with repeats of the middle (borders kept, the last repeat cut off). The
// colour tints the picture; flipX and flipY mirror it about the pivot. The texture offset
// shifts the picture inside its own rect by a fraction of the texture, wrapping around
// (scrolling water, belts).

#include <memory>
#include <string_view>
#include <utility>

#include "engine/base/enum_names.h"
#include "engine/render/renderer_component.h"
#include "engine/render/sprite.h"

namespace engine {

enum class SpriteDrawMode { Simple = 0, Sliced = 1, Tiled = 2 };

template <>
struct EnumNames<SpriteDrawMode> {
  static constexpr std::pair<SpriteDrawMode, std::string_view> values[] = {
      {SpriteDrawMode::Simple, "Simple"}, {SpriteDrawMode::Sliced, "Sliced"}, {SpriteDrawMode::Tiled, "Tiled"}};
};

class SpriteRenderer : public RendererComponent {
 public:
  // Registers "SpriteRenderer" (and the draw-mode texts) with its template fields:
  // enabled, sprite, color, flipX, flipY, drawMode, size, sortingLayerName, sortingOrder,
  // mainTextureOffset.
  static void Register();

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  bool flipX() const { return flipX_; }
  void SetFlipX(bool on) { flipX_ = on; }
  bool flipY() const { return flipY_; }
  void SetFlipY(bool on) { flipY_ = on; }
  SpriteDrawMode drawMode() const { return drawMode_; }
  void SetDrawMode(SpriteDrawMode mode) { drawMode_ = mode; }
  // The drawn size in local units for Sliced and Tiled.
  Vector2 size() const { return size_; }
  void SetSize(Vector2 size) { size_ = size; }
  Vector2 mainTextureOffset() const { return textureOffset_; }
  void SetMainTextureOffset(Vector2 offset) { textureOffset_ = offset; }

  Bounds bounds() const override;
  void Draw(const Camera& camera, Renderer& renderer) const override;

  // One drawn piece: a rect in the object's local space and the texture pixels it shows
  // (from the texture's top-left), mirrored as the flags say.
  struct Piece {
    float x0, y0, x1, y1;
    RectF source;
    bool flipX, flipY;
  };
  // The pieces the current settings draw (none without a sprite).
  std::vector<Piece> Pieces() const;

 private:
  // The drawn area in local space, before flipping: min corner and size.
  bool Area(Vector2& min, Vector2& size) const;

  std::shared_ptr<Sprite> sprite_;
  Color color_ = Color::White();
  bool flipX_ = false;
  bool flipY_ = false;
  SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
  Vector2 size_{1, 1};
  Vector2 textureOffset_;
};

}  // namespace engine
