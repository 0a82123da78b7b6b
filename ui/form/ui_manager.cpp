/*
 * Runs the life of UI forms from opening to pooling or destruction. OpenForm reuses an open or
 * pooled form or loads a new one, gives it a fresh sequence number and adds it to the open list.
 * Closing only marks a form; Update finishes the close, recycles the form and then runs one pass
 * over the list, which sorts it and decides what is hidden and what takes input. The position of a
 * sequence number in m_existFormSequences is the form's open order, so that list and m_forms must
 * change together.
 */
#include "ui/form/ui_manager.h"

#include <algorithm>
#include <exception>

#include "core/log/log.h"
#include "core/util/utility.h"
#include "engine/device/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "ui/form/ui_form.h"

namespace UGUI {

void CUIManager::Init() {
  m_forms.clear();
  m_pooledForms.clear();
  m_existFormSequences.clear();
  m_formSequence = 0;

  engine::SceneObject* root = engine::SceneObject::Create("UIRoot");
  engine::SceneManager::Instance().DontDestroyOnLoad(root);
  root->transform().SetLocalPosition({1000, 1000, 1000});
  m_uiRoot = root;

  // An event system that already exists is reused, so no second one is created. It goes under the
  // root, which survives scene changes, and so lives as long as the root does.
  engine::EventSystem* es = engine::EventSystem::current();
  if (!es) es = engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  es->sceneObject()->transform().SetParent(&root->transform());
  m_uiInputEventSystem = es;

  engine::SceneObject* camObject = engine::SceneObject::Create(s_uiCameraName, root);
  camObject->transform().SetLocalPosition({0, 0, 0});
  camObject->transform().SetLocalRotation(engine::Quaternion::Identity());
  camObject->transform().SetLocalScale({1, 1, 1});
  auto* cam = camObject->AddComponent<engine::Camera>();
  cam->SetOrthographic(true);
  cam->SetOrthographicSize(static_cast<float>(s_orthographicSize));
  cam->SetClearFlags(engine::CameraClearFlags::Depth);
  // Draws layer 5 only, the same as CUIParticleScript::kUiLayer. Effects moved to another layer
  // vanish from this camera without being switched off.
  cam->SetCullingMask(1 << 5);
  cam->SetDepth(static_cast<float>(s_formCameraDepth));
  m_uiCamera = cam;

  UpdateCenterRect();
}

// On screens wider than 2:1 the centre rectangle is limited to twice the height and centred. For
// 2400 x 1000 that gives x = 200 and width = 2000; at 2:1 or narrower it is the whole screen.
void CUIManager::UpdateCenterRect() {
  const float w = static_cast<float>(engine::Screen::Width());
  const float h = static_cast<float>(engine::Screen::Height());
  if (w > 2 * h) {
    m_centerScreenRect = {(1 - 2 * h / w) * 0.5f * w, 0, 2 * h, h};
  } else {
    if (engine::Camera* cam = m_uiCamera.Get()) cam->SetRect({0, 0, 1, 1});
    m_centerScreenRect = {0, 0, w, h};
  }
}

// One-based position among the live sequence numbers, or 0 if the number is not listed. With {3,
// 7, 8}, 7 gives 2; once 3 is removed it gives 1, which is why display orders are handed out again
// in each sorting pass.
int CUIManager::OpenOrderOf(int sequence) const {
  auto it = std::find(m_existFormSequences.begin(), m_existFormSequences.end(), sequence);
  return it == m_existFormSequences.end() ? 0 : static_cast<int>(it - m_existFormSequences.begin()) + 1;
}

void CUIManager::RemoveSequence(int sequence) { std::erase(m_existFormSequences, sequence); }

namespace {
bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The casts matter: std::tolower is undefined for negative values, which a plain char
           // can hold for non-ASCII bytes.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}
}  // namespace

CUIForm* CUIManager::OpenForm(const std::string& formPath, bool useFormPool, bool useCameraRenderMode,
                              bool bReopen) {
  CUIForm* form = nullptr;
  for (auto& ref : m_forms) {
    CUIForm* f = ref.Get();
    if (f && f->m_formPath == formPath && !f->IsClosed()) {
      form = f;
      break;
    }
  }
  // A form that is already open is returned as it stands. Only a singleton opened with bReopen
  // moves to the end of the open order: its old number goes first, so the form is never counted
  // twice.
  if (form) {
    if (bReopen && form->m_isSingleton) {
      RemoveSequence(form->GetSequence());
      m_existFormSequences.push_back(++m_formSequence);
      form->Open(m_formSequence, true, OpenOrderOf(m_formSequence));
      m_needSortForms = true;
    }
  } else {
    // The pool is searched before anything is loaded, and here letter case is ignored, unlike the
    // exact match among open forms above.
    for (auto it = m_pooledForms.begin(); it != m_pooledForms.end(); ++it) {
      CUIForm* f = it->Get();
      if (f && EqualsIgnoreCase(f->m_formPath, formPath)) {
        form = f;
        m_pooledForms.erase(it);
        break;
      }
    }
    if (!form) {
      form = CUIForm::LoadRes(formPath);
      if (!form) return nullptr;
      form->m_useFormPool = useFormPool;
    }
    engine::SceneObject* object = form->sceneObject();
    Utility::SetActiveEx(object, true);
    engine::SceneObject* root = m_uiRoot.Get();
    if (root && object->parent() != root) object->transform().SetParent(&root->transform(), false);
    m_existFormSequences.push_back(++m_formSequence);
    const int sequence = m_formSequence;
    // Listed before Open runs, so code called from Open can already find the form through the
    // manager.
    m_forms.emplace_back(form);
    form->Open(formPath, useCameraRenderMode ? m_uiCamera.Get() : nullptr, sequence, false, OpenOrderOf(sequence));
    // Groups from 1 up are exclusive: opening one member closes the others. A group of 0 or less
    // puts no limit on the form.
    if (form->m_group >= 1) {
      for (std::size_t i = 0; i < m_forms.size(); ++i) {
        CUIForm* other = m_forms[i].Get();
        if (other && other != form && other->m_group == form->m_group) other->Close();
      }
    }
    m_needSortForms = true;
    // Lifts the HideByCustom reason that RecycleForm set when the form went into the pool; without
    // this a reused form would stay hidden.
    form->Appear(HideByCustom);
  }
  // Pooling is sticky: once any open has asked for it, a later open with useFormPool false does
  // not turn it off.
  form->m_useFormPool = form->m_useFormPool || useFormPool;
  return form;
}

void CUIManager::CloseForm(const std::string& formPath) {
  for (std::size_t i = 0; i < m_forms.size(); ++i)
    if (CUIForm* f = m_forms[i].Get(); f && f->m_formPath == formPath) f->Close();
}

// Compares pointers only, and empty references are skipped, so null closes nothing.
void CUIManager::CloseForm(const CUIForm* formScript) {
  for (std::size_t i = 0; i < m_forms.size(); ++i)
    if (CUIForm* f = m_forms[i].Get(); f && f == formScript) f->Close();
}

void CUIManager::CloseForm(int formSequence) {
  for (std::size_t i = 0; i < m_forms.size(); ++i)
    if (CUIForm* f = m_forms[i].Get(); f && f->GetSequence() == formSequence) f->Close();
}

void CUIManager::Update() {
  // The index moves on only when a form stays, because removing an entry shifts the next one into
  // its place. The size is read again each time, so forms opened by a hook are updated in the same
  // pass.
  for (std::size_t i = 0; i < m_forms.size();) {
    CUIForm* form = m_forms[i].Get();
    if (!form) {  // destroyed behind the manager's back
      m_forms.erase(m_forms.begin() + static_cast<std::ptrdiff_t>(i));
      m_needSortForms = true;
      continue;
    }
    // One form's failing hook must not stop the others, the closes or the passes.
    try {
      form->CustomUpdate();
    } catch (const std::exception& e) {
      LOG::Error("form " + form->name() + " (" + form->m_formPath + ") failed in its update: " + e.what());
    }
    // Checked after the hook, so a close that becomes pending in CustomUpdate is finished in this
    // same Update.
    if (form->IsNeedClose()) {
      form->TurnToClosed();
      RecycleForm(i);
      m_needSortForms = true;
    } else if (form->IsClosed()) {
      RecycleForm(i);
    } else {
      ++i;
    }
  }
  // A sorting pass also redoes hiding and input, so one call serves both requests.
  if (m_needSortForms) ProcessFormList(true);
  else if (m_needUpdateRaycasterAndHide) ProcessFormList(false);
  m_needSortForms = false;
  m_needUpdateRaycasterAndHide = false;
}

void CUIManager::LateUpdate() {
  for (std::size_t i = 0; i < m_forms.size(); ++i) {
    CUIForm* form = m_forms[i].Get();
    if (!form) continue;
    try {
      form->CustomLateUpdate();
    } catch (const std::exception& e) {
      LOG::Error("form " + form->name() + " (" + form->m_formPath + ") failed in its late update: " + e.what());
    }
  }
}

// Takes a form out of the open list, then pools or destroys it. Afterwards index refers to the
// following form, so a caller looping over the list must not advance.
void CUIManager::RecycleForm(std::size_t index) {
  CUIForm* form = m_forms[index].Get();
  m_forms.erase(m_forms.begin() + static_cast<std::ptrdiff_t>(index));
  if (!form) return;
  RemoveSequence(form->GetSequence());
  if (form->m_useFormPool) {
    form->Hide(HideByCustom);
    m_pooledForms.emplace_back(form);
    return;
  }
  // The form has already left both lists here, so an exception during teardown is logged and
  // leaves no stale entry behind.
  try {
    if (engine::CanvasScaler* s = form->GetCanvasScaler()) s->SetEnabled(false);
    if (form->GetCanvas() && form->GetCanvasScaler()) form->SetCanvasEnable(false);
    form->UnInitialize();
    engine::Destroy(form->sceneObject());
  } catch (const std::exception& e) {
    LOG::Assert(false, "Error destroy {0} formScript gameObject: message: {1}, callstack: {2}", form->name(),
                std::string(e.what()), std::string());
  }
}

void CUIManager::ProcessFormList(bool sort) {
  if (sort) {
    // Empty references must go first, because the comparison below dereferences both sides without
    // a check.
    std::erase_if(m_forms, [](const engine::Ref<CUIForm>& r) { return !r; });
    // Equal sorting orders go by open order, then list order, so every run draws the
    // same; the order a reopened form had before its move is stale and must not win.
    std::stable_sort(m_forms.begin(), m_forms.end(), [this](const engine::Ref<CUIForm>& a, const engine::Ref<CUIForm>& b) {
      if (int c = a->CompareTo(*b); c != 0) return c < 0;
      return OpenOrderOf(a->GetSequence()) < OpenOrderOf(b->GetSequence());
    });
    for (std::size_t i = 0; i < m_forms.size(); ++i)
      if (CUIForm* f = m_forms[i].Get()) f->SetDisplayOrder(OpenOrderOf(f->GetSequence()));
  }
  // Walks from the top form down. With A, B and C from bottom to top and B hiding what is under
  // it, C and B appear and A is hidden. A form still hidden for another reason covers nothing,
  // since IsHided is asked after Appear.
  bool covered = false;
  for (std::size_t i = m_forms.size(); i-- > 0;) {
    CUIForm* f = m_forms[i].Get();
    if (!f) continue;
    if (!covered) {
      f->Appear(HideByOtherForm);
      if (!f->IsHided() && f->m_hideUnderForms) covered = true;
    } else {
      f->Hide(HideByOtherForm);
    }
  }
  // Also top down: a modal form keeps its own input and turns it off for the forms below. Hidden
  // forms and those with m_disableInput are passed over, so their modal flag blocks nobody.
  bool input = true;
  for (std::size_t i = m_forms.size(); i-- > 0;) {
    CUIForm* f = m_forms[i].Get();
    if (!f || f->m_disableInput || f->IsHided()) continue;
    if (engine::GraphicRaycaster* r = f->GetGraphicRaycaster()) r->SetEnabled(input);
    if (f->m_isModal) input = false;
  }
  if (onFormSorted) {
    auto handler = onFormSorted;  // a handler may replace itself
    handler(GetForms());
  }
}

// Without exception names, every open form is told to close. Names are compared with the whole
// form path, case included.
void CUIManager::CloseAllForm(const std::vector<std::string>* exceptFormNames, bool closeImmediately,
                              bool clearFormPool) {
  auto excepted = [&](const std::string& path) {
    return exceptFormNames && std::find(exceptFormNames->begin(), exceptFormNames->end(), path) != exceptFormNames->end();
  };
  for (std::size_t i = 0; i < m_forms.size(); ++i)
    if (CUIForm* f = m_forms[i].Get(); f && !excepted(f->m_formPath)) f->Close();
  // Does at once what Update would do later: finishes pending closes and recycles the forms. The
  // list pass follows only with an exception list, when forms may remain to be ordered and shown.
  if (closeImmediately) {
    for (std::size_t i = 0; i < m_forms.size();) {
      CUIForm* f = m_forms[i].Get();
      if (f && f->IsNeedClose()) f->TurnToClosed();
      if (!f || f->IsClosed()) RecycleForm(i);
      else ++i;
    }
    if (exceptFormNames) ProcessFormList(true);
  }
  if (clearFormPool) ClearFormPool();
}

void CUIManager::ClearFormPool() {
  // Forgotten forms must not stay alive, hidden, under the UI root.
  auto pooled = std::move(m_pooledForms);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly. The loop works on
  // the local copy and is not disturbed if teardown touches the pool.
  m_pooledForms.clear();
  for (auto& ref : pooled) {
    CUIForm* f = ref.Get();
    if (!f) continue;
    f->UnInitialize();
    engine::Destroy(f->sceneObject());
  }
}

// Forms with a pending close count as gone here, although GetForms still returns them.
CUIForm* CUIManager::GetForm(const std::string& formPath) const {
  for (auto& ref : m_forms)
    if (CUIForm* f = ref.Get(); f && f->m_formPath == formPath && !f->IsNeedClose() && !f->IsClosed()) return f;
  return nullptr;
}

CUIForm* CUIManager::GetForm(int formSequence) const {
  for (auto& ref : m_forms)
    if (CUIForm* f = ref.Get(); f && f->GetSequence() == formSequence && !f->IsNeedClose() && !f->IsClosed()) return f;
  return nullptr;
}

CUIForm* CUIManager::GetFormByInstanceID(int instID) const {
  for (auto& ref : m_forms)
    if (CUIForm* f = ref.Get();
        f && f->sceneObject()->GetInstanceID() == instID && !f->IsNeedClose() && !f->IsClosed())
      return f;
  return nullptr;
}

// Picks by highest sorting order; on a tie the earlier form in the list stays. Unless
// containNonRaycaster is set, a later form replaces the candidate only if its raycaster is active,
// or inactive when m_isExceptionOfRaycastSorting reverses the test. Null means there is no live
// form.
CUIForm* CUIManager::GetTopForm(bool containNonRaycaster) const {
  CUIForm* candidate = nullptr;
  for (auto& ref : m_forms) {
    CUIForm* f = ref.Get();
    if (!f) continue;
    if (!candidate) {
      candidate = f;
      continue;
    }
    if (f->GetSortingOrder() <= candidate->GetSortingOrder()) continue;
    engine::GraphicRaycaster* r = f->GetGraphicRaycaster();
    const bool raycasting = r && r->isActiveAndEnabled();
    if (containNonRaycaster || (raycasting != f->m_isExceptionOfRaycastSorting)) candidate = f;
  }
  return candidate;
}

std::vector<CUIForm*> CUIManager::GetForms() const {
  std::vector<CUIForm*> out;
  for (auto& ref : m_forms)
    if (CUIForm* f = ref.Get()) out.push_back(f);
  return out;
}

std::vector<CUIForm*> CUIManager::GetPooledForms() const {
  std::vector<CUIForm*> out;
  for (auto& ref : m_pooledForms)
    if (CUIForm* f = ref.Get()) out.push_back(f);
  return out;
}

// Cuts the folders first, then the last extension, so a dot in a folder name does no harm:
// "debug/ui/Canvas_Log.prefab" gives "Canvas_Log", and a path without either is returned
// unchanged.
std::string CUIManager::GetFormName(const std::string& formPath) {
  std::string name = formPath.substr(formPath.find_last_of("/\\") == std::string::npos ? 0 : formPath.find_last_of("/\\") + 1);
  auto dot = name.find_last_of('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

// Switches off the event system's whole object, leaving each form's raycaster setting as it was
// for EnableInput.
void CUIManager::DisableInput() {
  if (engine::EventSystem* es = m_uiInputEventSystem.Get()) Utility::SetActiveEx(es->sceneObject(), false);
}

void CUIManager::EnableInput() {
  if (engine::EventSystem* es = m_uiInputEventSystem.Get()) Utility::SetActiveEx(es->sceneObject(), true);
}

engine::EventSystem* CUIManager::GetEventSystem() const { return m_uiInputEventSystem.Get(); }
engine::Camera* CUIManager::uiCamera() const { return m_uiCamera.Get(); }
engine::SceneObject* CUIManager::uiRoot() const { return m_uiRoot.Get(); }

void CUIManager::OnScreenResolutionChanged() {
  for (std::size_t i = 0; i < m_forms.size(); ++i)
    if (CUIForm* f = m_forms[i].Get()) f->OnScreenResolutionChanged();
  // Pooled forms are told as well, since they may be reopened later without being loaded again.
  for (std::size_t i = 0; i < m_pooledForms.size(); ++i)
    if (CUIForm* f = m_pooledForms[i].Get()) f->OnScreenResolutionChanged();
  UpdateCenterRect();
}

}  // namespace UGUI
