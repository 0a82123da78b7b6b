#pragma once
// Image: a graphic that shows a sprite (or, without one, a rectangle of its colour).
//   Simple   the sprite stretched over the rect (or fitted inside it with preserveAspect);
//   Sliced   the sprite's borders kept at their size, the middle stretched;
//   Tiled    the borders kept, the middle repeated at its own size, the last repeat cut;
//   Filled   a part of the simple picture: from one side (Horizontal, Vertical) or swept
//            around a corner (Radial90), an edge's middle (Radial180) or the centre
//            (Radial360), fillAmount of the way, from fillOrigin, clockwise or not.
// Border sizes are sprite pixels over pixelsPerUnit: the sprite's pixels per unit over the
// canvas's reference pixels per unit, times pixelsPerUnitMultiplier.

#include <memory>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"

namespace engine {

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
// fillOrigin values per method.
enum class OriginHorizontal { Left = 0, Right = 1 };
enum class OriginVertical { Bottom = 0, Top = 1 };
enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

template <>
struct EnumNames<ImageType> {
  static constexpr std::pair<ImageType, std::string_view> values[] = {{ImageType::Simple, "Simple"},
                                                                      {ImageType::Sliced, "Sliced"},
                                                                      {ImageType::Tiled, "Tiled"},
                                                                      {ImageType::Filled, "Filled"}};
};
template <>
struct EnumNames<FillMethod> {
  static constexpr std::pair<FillMethod, std::string_view> values[] = {{FillMethod::Horizontal, "Horizontal"},
                                                                       {FillMethod::Vertical, "Vertical"},
                                                                       {FillMethod::Radial90, "Radial90"},
                                                                       {FillMethod::Radial180, "Radial180"},
                                                                       {FillMethod::Radial360, "Radial360"}};
};

class Image : public Graphic, public ILayoutElement {
 public:
  // "Image": color, raycastTarget, sprite, imageType ("type" names the component),
  // preserveAspect, fillCenter, fillMethod, fillAmount, fillClockwise, fillOrigin,
  // pixelsPerUnitMultiplier.
  static void Register();

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  ImageType type() const { return type_; }
  void SetType(ImageType t) { type_ = t; }
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on) { preserveAspect_ = on; }
  bool fillCenter() const { return fillCenter_; }
  void SetFillCenter(bool on) { fillCenter_ = on; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float a) { fillAmount_ = a < 0 ? 0 : a > 1 ? 1 : a; }
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool on) { fillClockwise_ = on; }
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  float pixelsPerUnitMultiplier() const { return ppuMultiplier_; }
  void SetPixelsPerUnitMultiplier(float m) { ppuMultiplier_ = m > 0.01f ? m : 0.01f; }

  float pixelsPerUnit() const;
  // Sizes the rect to the sprite's pixels over pixelsPerUnit, anchors kept together.
  void SetNativeSize();

  std::shared_ptr<Texture> mainTexture() const override;

  float preferredWidth() const override;
  float preferredHeight() const override;

 protected:
  void OnPopulateMesh(VertexHelper& vh) const override;

 private:
  std::shared_ptr<Sprite> sprite_;
  ImageType type_ = ImageType::Simple;
  bool preserveAspect_ = false;
  bool fillCenter_ = true;
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1;
  bool fillClockwise_ = true;
  int fillOrigin_ = 0;
  float ppuMultiplier_ = 1;
};

}  // namespace engine
