/*
 * Renders an instance of a template through a private camera into a texture that a raw image
 * displays. SetData drives it: Init builds the texture, root and camera once, and then the old
 * instance gives way to a new one. The scene objects are held through references and looked up
 * again before use, so one that is gone is skipped.
 */
#include "ui/widget/obj_3d_2_ui.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/display/tag_manager.h"
#include "core/math/math_helper.h"
#include "engine/base/host_state.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

namespace UGUI {

namespace {

// Counts the roots made in a run, so each stands 1000 units right of the one before.
struct RootSequence {
  int seqID = 0;
};

// The count lives in the host state, not in a plain static, so it belongs to the current run.
int& SeqID() { return engine::HostState::Get().Of<RootSequence>().seqID; }

}  // namespace

void Obj3D2UI::ResetForTesting() { SeqID() = 0; }

void Obj3D2UI::Init() {
  if (mRawImage) return;
  engine::RawImage* image = GetComponent<engine::RawImage>();
  if (!image) throw std::logic_error("Obj3D2UI: no RawImage on " + sceneObject()->Path());
  mRawImage = image;

  // Rounded and kept to at least one pixel: 512.6 gives 513 and 0.2 gives 1.
  const int w = std::max(1, static_cast<int>(std::lround(pixel.x)));
  const int h = std::max(1, static_cast<int>(std::lround(pixel.y)));
  m_Texture = std::make_shared<engine::RenderTexture>(w, h, 24);
  m_Texture->Create();
  image->SetRenderTexture(m_Texture);

  engine::SceneObject* roots = engine::SceneManager::Instance().FindObjectByName(kRootsName);
  if (!roots) roots = engine::SceneObject::Create(kRootsName);
  engine::SceneObject* root = engine::SceneObject::Create(kRootName, roots);
  int& seqID = SeqID();
  ++seqID;
  // The first root stands at x 21000 and the second at 22000, which keeps their contents apart.
  root->transform().SetPosition({static_cast<float>(seqID) * 1000 + 20000, 20000, 0});
  mRootObj = root;

  auto* cam = root->AddComponent<engine::Camera>();
  cam->SetOrthographic(true);
  cam->SetClearFlags(engine::CameraClearFlags::SolidColor);
  cam->SetBackgroundColor(engine::Color::Clear());
  cam->SetTargetTexture(m_Texture);
  // Shifting an unsigned 1 keeps the mask well defined even for layer 31.
  cam->SetCullingMask(static_cast<std::int32_t>(1u << TagManager::Layer::NameToLayer(TagManager::Layer::_3DUI)));
  mCam = cam;
}

void Obj3D2UI::SetData(const std::shared_ptr<const engine::Template>& tpl, float ui3dCamSize, float ui3dCamFar,
                       engine::Vector3 pos, enUI3DType type) {
  Init();
  engine::RawImage* image = mRawImage.Get();
  if (type == enUI3DType::eParticle) {
    m_mat = engine::Material::Create(kParticleShader);
    if (image) image->SetMaterial(m_mat);
  } else if (image) {
    // Removes the particle material that an earlier call may have set.
    image->SetMaterial(nullptr);
  }
  // Done before the template is checked, so a null template clears the display.
  if (engine::SceneObject* previous = mRenderObj.Get()) engine::Destroy(previous);
  mRenderObj.Reset();
  engine::SceneObject* root = mRootObj.Get();
  if (!tpl || !root) return;
  engine::SceneObject* instance = engine::Instantiate(tpl, root);
  if (!instance) return;
  mRenderObj = instance;
  root->SetName(instance->name());
  instance->transform().SetLocalPosition(pos);
  if (engine::Camera* cam = mCam.Get()) {
    cam->SetOrthographicSize(ui3dCamSize);
    cam->SetFarClipPlane(ui3dCamFar);
  }
  MathHelper::SetLayer(instance, TagManager::Layer::_3DUI, false);
  instance->SetActive(true);
}

void Obj3D2UI::OnEnable() {
  if (engine::SceneObject* root = mRootObj.Get()) root->SetActive(true);
}

void Obj3D2UI::OnDisable() {
  // The camera sits on the root, so this stops its rendering as well.
  if (engine::SceneObject* root = mRootObj.Get()) root->SetActive(false);
}

void Obj3D2UI::OnDestroy() {
  if (engine::SceneObject* shown = mRenderObj.Get()) engine::Destroy(shown);
  if (engine::SceneObject* root = mRootObj.Get()) engine::Destroy(root);
  mRenderObj.Reset();
  mRootObj.Reset();
  mCam.Reset();
  if (m_Texture) {
    m_Texture->Release();
    // The raw image may outlive the component; it must not keep the texture alive.
    if (engine::RawImage* image = mRawImage.Get(); image && image->renderTexture() == m_Texture)
      image->SetRenderTexture(nullptr);
    m_Texture.reset();
  }
  m_mat.reset();
}

}  // namespace UGUI
