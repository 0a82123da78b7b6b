#pragma once
// Obj3D2UI: shows a scene object inside the interface. The first SetData makes a render
// texture shown in the object's raw image, and far off-screen a root holding a camera that
// renders only the "3DUI" layer into it; each SetData replaces the instance shown under
// that root. The component owns root, camera, texture, material and instance until it is
// destroyed; enabling and disabling it switches the root on and off.

#include <memory>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/template/template.h"
#include "engine/ui/raw_image.h"

namespace UGUI {

enum class enUI3DType { eNone = 0, eParticle = 1 };

class Obj3D2UI : public engine::Behaviour {
 public:
  static constexpr char kRootsName[] = "3DUIRoot";
  static constexpr char kRootName[] = "GameObject3d2UI";
  static constexpr char kParticleShader[] = "Framework/UGUI/Obj3D2UI";

  // Size of the render texture in pixels.
  engine::Vector2 pixel{512, 512};
  std::string layer;

  // Throws std::logic_error when the object has no raw image to show the picture in.
  void SetData(const std::shared_ptr<const engine::Template>& tpl, float ui3dCamSize, float ui3dCamFar,
               engine::Vector3 pos, enUI3DType type);

  // A new run: the next root made is the first again.
  static void ResetForTesting();

  engine::RawImage* uiImage() const { return mRawImage.Get(); }
  engine::SceneObject* renderObj() const { return mRenderObj.Get(); }
  engine::SceneObject* rootObj() const { return mRootObj.Get(); }
  engine::Camera* camera() const { return mCam.Get(); }
  const std::shared_ptr<engine::RenderTexture>& texture() const { return m_Texture; }
  const std::shared_ptr<engine::Material>& particleMaterial() const { return m_mat; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Init();

  engine::Ref<engine::RawImage> mRawImage;
  std::shared_ptr<engine::RenderTexture> m_Texture;
  engine::Ref<engine::Camera> mCam;
  engine::Ref<engine::SceneObject> mRootObj;
  engine::Ref<engine::SceneObject> mRenderObj;
  std::shared_ptr<engine::Material> m_mat;
};

}  // namespace UGUI
