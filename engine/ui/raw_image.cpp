/*
 * Draws one textured quad over the rect. Each setter stores its own source and resets the other,
 * so at most one is held; mainTexture() looks it up.
 */
#include "engine/ui/raw_image.h"

#include "engine/template/rect_transform_fields.h"

namespace engine {

void RawImage::Register() { RegisterGraphicType<RawImage>("RawImage", Field("uvRect", &RawImage::uvRect_)); }

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
  texture_ = std::move(texture);
  renderTexture_.reset();
}

void RawImage::SetRenderTexture(std::shared_ptr<RenderTexture> target) {
  renderTexture_ = std::move(target);
  texture_.reset();
}

std::shared_ptr<Texture> RawImage::mainTexture() const {
  if (renderTexture_) return renderTexture_->CurrentTexture();
  return texture_;
}

// Flips v: a uvRect of {0, 0, 1, 0.5} gives v 1 at the bottom and 0.5 at the top.
void RawImage::OnPopulateMesh(VertexHelper& vh) const {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  const Rect r = rt->rect();
  // Mesh texture coordinates run from the texture's top-left corner.
  vh.AddQuad(r.min(), r.max(), {uvRect_.x, 1 - uvRect_.y}, {uvRect_.xMax(), 1 - uvRect_.yMax()}, color_);
}

}  // namespace engine
