#pragma once
// RawImage: a graphic that shows a whole texture, or the part of it that uvRect names
// (0..1 from the bottom-left corner), stretched over its rect. It can show a render
// texture, and then draws what its camera last rendered.

#include <memory>

#include "engine/render/render_texture.h"
#include "engine/ui/graphic.h"

namespace engine {

class RawImage : public Graphic {
 public:
  // "RawImage": color, raycastTarget, uvRect.
  static void Register();

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  // Shows a picture; drops a render texture shown before.
  void SetTexture(std::shared_ptr<Texture> texture);
  const std::shared_ptr<RenderTexture>& renderTexture() const { return renderTexture_; }
  // Shows a render texture; drops a picture shown before.
  void SetRenderTexture(std::shared_ptr<RenderTexture> target);
  Rect uvRect() const { return uvRect_; }
  void SetUvRect(Rect r) { uvRect_ = r; }

  std::shared_ptr<Texture> mainTexture() const override;

 protected:
  void OnPopulateMesh(VertexHelper& vh) const override;

 private:
  std::shared_ptr<Texture> texture_;
  std::shared_ptr<RenderTexture> renderTexture_;
  Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
