#include "engine/ui/text.h"

namespace engine {

void Text::Register() {
  WithTextFields([](auto... fields) -> const ComponentTypeInfo& { return RegisterGraphicType<Text>("Text", fields...); });
}

const TextBlock& Text::block() const {
  block_.SetText(text_);
  // The texture is white coverage: the colour is the mesh's, so a change of colour
  // remakes nothing.
  block_.SetStyle(StyleIn(Color::White()));
  if (const RectTransform* rt = rectTransform()) {
    const Rect r = rt->rect();
    block_.SetSize(r.width, r.height);
  }
  return block_;
}

std::shared_ptr<Texture> Text::mainTexture() const { return block().Render(); }

void Text::OnPopulateMesh(VertexHelper& vh) const {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  const std::shared_ptr<Texture> texture = mainTexture();
  if (!texture) return;
  // The texture's top-left sits at the block's offset from the rectangle's top-left
  // (y down); local space is y up.
  const Rect r = rt->rect();
  const Vector2 offset = block_.TextureOffset();
  const float left = r.xMin() + offset.x;
  const float top = r.yMax() - offset.y;
  const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
  vh.AddQuad({left, top - h}, {left + w, top}, {0, 1}, {1, 0}, color_);
}

}  // namespace engine
