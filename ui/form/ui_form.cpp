/*
 * Runs a form from template to teardown. LoadRes instantiates the template and ties the asset to
 * the form; Awake finds the canvas parts and opens the registry that components join. Open sets
 * camera, mode and order, then initialises the components and calls their open hooks. Close just
 * marks the form and notifies; TurnToClosed finishes the job and broadcasts it. Per-frame steps
 * share m_renderFrameStamp, which advances at the end of each late update and times widget
 * placement and tile refreshes.
 */
#include "ui/form/ui_form.h"

#include <algorithm>
#include <exception>

#include "content/res/ab_mgr.h"
#include "content/res/c_asset.h"
#include "content/ui_res/ab_ui_system.h"
#include "core/event/event_router.h"
#include "core/log/log.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic_raycaster.h"
#include "ui/form/ui_component.h"
#include "ui/form/ui_form_names.h"
#include "ui/form/ui_manager.h"

namespace UGUI {

namespace {
// Referencer identities must never repeat, even when a form's memory is reused.
std::uint64_t s_formIdentitySequence = 0;
}  // namespace

CUIForm::CUIForm()
    : m_referenceResolution(CUIManager::s_resolution),
      referencerId_("CUIForm#" + std::to_string(++s_formIdentitySequence)) {}

CUIForm::~CUIForm() = default;

// The asset is retained under the new form's own identity once the form is known to exist. An
// instance whose root has no CUIForm is destroyed, so a failed load leaves no object in the scene.
CUIForm* CUIForm::LoadRes(const std::string& formPath) {
  std::shared_ptr<CAsset> asset =
      ABSystem::ui().bundle.LoadImme("", enResType::ePrefab, formPath, true);
  if (!asset || !asset->resPrefab()) {
    LOG::Error("未找到UI Prefab:" + formPath);
    return nullptr;
  }
  engine::SceneObject* root = asset->Instantiate();
  CUIForm* form = root ? root->GetComponent<CUIForm>() : nullptr;
  if (!form) {
    LOG::Error("UI Prefab has no CUIForm on its root: " + formPath);
    if (root) engine::Destroy(root);
    return nullptr;
  }
  form->SetAsset(asset);
  return form;
}

// AddUIComponent refuses entries until m_listsExist is set here, so the form must wake before the
// components below it. One that came earlier would count itself as initialised without being in
// the registry.
void CUIForm::Awake() {
  m_uiComponents.clear();
  m_customUpdateUIComponents.clear();
  m_customLateUpdateUIComponents.clear();
  m_listsExist = true;
  canvas_ = GetComponent<engine::Canvas>();
  canvasScaler_ = GetComponent<engine::CanvasScaler>();
  graphicRaycaster_ = GetComponent<engine::GraphicRaycaster>();
}

void CUIForm::OnDestroy() { UnInitialize(); }

// Swaps the retained asset: the old one is released under the same identity that retained it.
// References still left on it afterwards are logged, not treated as a failure. Passing null just
// releases.
void CUIForm::SetAsset(std::shared_ptr<CAsset> asset) {
  if (asset_) {
    asset_->Release(AbRef(referencerId_), true);
    if (asset_->retainCount() > 0) LOG::Error("引用大于0:" + m_formPath);
  }
  asset_ = std::move(asset);
  if (asset_) asset_->Retain(AbRef(referencerId_));
}

engine::Canvas* CUIForm::GetCanvas() const { return canvas_.Get(); }
engine::CanvasScaler* CUIForm::GetCanvasScaler() const { return canvasScaler_.Get(); }
engine::GraphicRaycaster* CUIForm::GetGraphicRaycaster() const { return graphicRaycaster_.Get(); }

// The cast gives null for a plain raycaster and for a missing one, so callers need a single check.
ITiledHitTester* CUIForm::sgameGraphicRaycaster() const {
  return dynamic_cast<ITiledHitTester*>(graphicRaycaster_.Get());
}

bool CUIForm::IsUseSGameGraphicRaycaster() const {
  const ITiledHitTester* r = sgameGraphicRaycaster();
  return r && r->IsInitialized() && r->IsUseSGameMode();
}

void CUIForm::RequestSGameGraphicRaycasterUpdateTiles() {
  m_requestSGameGraphicRaycasterUpdateTilesFrameStamp = m_renderFrameStamp;
}

// The camera decides the mode: null means overlay. Camera and mode must be set before the shorter
// Open runs, because it computes the sorting order and an overlay adds 10000 to it.
void CUIForm::Open(const std::string& formPath, engine::Camera* camera, int sequence, bool exist, int openOrder) {
  m_formPath = formPath;
  if (engine::Canvas* c = canvas_.Get()) {
    c->SetWorldCamera(camera);
    auto mode = camera ? engine::RenderMode::ScreenSpaceCamera : engine::RenderMode::ScreenSpaceOverlay;
    if (c->renderMode() != mode) c->SetRenderMode(mode);
    c->SetPlaneDistance(500);
  }
  RefreshCanvasScaler();
  Open(sequence, exist, openOrder);
}

// With exist true this is a reopening: the close state is cleared and the order renewed, but
// components get no OnOpen. Otherwise Initialize comes first, so that components know their form
// when their open hook runs.
void CUIForm::Open(int sequence, bool exist, int openOrder) {
  m_isNeedClose = false;
  m_isClosed = false;
  m_sequence = sequence;
  SetDisplayOrder(openOrder);
  m_renderFrameStamp = 0;
  if (exist) return;
  Initialize();
  ForEachComponent(&CUIComponent::OnOpen);
  if (auto* r = graphicRaycaster_.Get()) r->SetEnabled(!m_disableInput);
}

void CUIForm::Initialize() {
  if (m_isInitialized) return;
  // Keeps the priority from before the first opening for RestorePriority.
  m_defaultPriority = m_priority;
  InitializeComponent(sceneObject());
  m_isInitialized = true;
}

// Reaches components that have not been initialised yet; those that registered at creation return
// at once.
void CUIForm::InitializeComponent(engine::SceneObject* root) {
  if (!root) return;
  for (CUIComponent* c : root->GetComponentsInChildren<CUIComponent>(true)) c->Initialize(this);
}

void CUIForm::UnInitializeComponent() {
  // Each un-initialisation leaves the registry, so walk it as it stood.
  auto snapshot = m_uiComponents;
  for (auto& ref : snapshot)
    if (CUIComponent* c = ref.Get()) c->UnInitialize();
}

// Components leave first, while the registry still accepts removals and the canvas references
// still work for their hooks. Clearing m_listsExist then turns later additions and removals into
// no-ops. A form that was never initialised by an opening returns at once.
void CUIForm::UnInitialize() {
  if (!m_isInitialized) return;
  UnInitializeComponent();
  m_formPath.clear();
  canvas_.Reset();
  canvasScaler_.Reset();
  graphicRaycaster_.Reset();
  m_uiComponents.clear();
  m_customUpdateUIComponents.clear();
  m_customLateUpdateUIComponents.clear();
  m_initWidgetPositions.clear();
  m_listsExist = false;
  m_isInitialized = false;
}

void CUIForm::Close() {
  if (m_isAlwaysExit || m_isNeedClose || m_isClosed) return;
  // Marked before the hooks run, so a hook that calls Close again returns at once instead of
  // recursing.
  m_isNeedClose = true;
  ForEachComponent(&CUIComponent::OnClose);
}

// Ends the pending close and announces it with the form's path, so it has to run before
// UnInitialize clears that path.
bool CUIForm::TurnToClosed() {
  m_isNeedClose = false;
  m_isClosed = true;
  if (EventRouter::HasInstance()) EventRouter::Instance()->BroadCastEvent<std::string>(UIEventID::UI_FORM_CLOSED, m_formPath);
  return true;
}

void CUIForm::ForEachComponent(void (CUIComponent::*hook)()) {
  // A hook may close its own form or register others: call a copy of the registry.
  auto snapshot = m_uiComponents;
  for (auto& ref : snapshot)
    if (CUIComponent* c = ref.Get()) (c->*hook)();
}

void CUIForm::CustomUpdate() {
  // The count is taken up front, so a component added during the pass waits for the next one. The
  // second bound covers a list that shrinks when a hook removes entries.
  const std::size_t n = m_customUpdateUIComponents.size();
  for (std::size_t i = 0; i < n && i < m_customUpdateUIComponents.size(); ++i) {
    CUIComponent* c = m_customUpdateUIComponents[i].Get();
    if (c && c->sceneObject()->activeInHierarchy()) c->CustomUpdate();
  }
}

void CUIForm::CustomLateUpdate() {
  for (std::size_t i = 0; i < m_initWidgetPositions.size();) {
    const CInitWidgetPosition& w = m_initWidgetPositions[i];
    // An entry queued at stamp 5 is applied at stamps 5 and 6 and dropped at 7, when 5 >= 7 - 1
    // fails.
    if (w.m_renderFrameStamp >= m_renderFrameStamp - 1) {
      if (engine::SceneObject* widget = w.m_widget.Get()) widget->transform().SetPosition(w.m_worldPosition);
      ++i;
    } else {
      // The next entry moves into slot i, so the index stays.
      m_initWidgetPositions.erase(m_initWidgetPositions.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  // A request made at stamp 5 is served at stamp 7. It is cleared even if the hit tester is no
  // longer in a cached mode.
  if (m_requestSGameGraphicRaycasterUpdateTilesFrameStamp > 0 &&
      m_renderFrameStamp - m_requestSGameGraphicRaycasterUpdateTilesFrameStamp >= 2) {
    if (IsUseSGameGraphicRaycaster()) sgameGraphicRaycaster()->UpdateTiles();
    m_requestSGameGraphicRaycasterUpdateTilesFrameStamp = 0;
  }
  // The counter goes down just while it is above zero, so the switch back to world space happens
  // once, on the step from 1 to 0.
  if (m_renderModeRevertCounter > 0 && --m_renderModeRevertCounter == 0)
    ChangeRenderMode(static_cast<int>(engine::RenderMode::WorldSpace));
  const std::size_t n = m_customLateUpdateUIComponents.size();
  for (std::size_t i = 0; i < n && i < m_customLateUpdateUIComponents.size(); ++i) {
    CUIComponent* c = m_customLateUpdateUIComponents[i].Get();
    if (c && c->sceneObject()->activeInHierarchy()) c->CustomLateUpdate();
  }
  // Advanced last, so that the steps above and the component hooks see one stamp per late update.
  ++m_renderFrameStamp;
}

// Open orders up to 99 are used as they are; from 100 on the remainder by 100 keeps the form
// inside its priority's range of 1000. Priority 3 with order 150 gives 3000 + 50 * 10 = 3500, or
// 13500 as overlay.
int CUIForm::CalculateSortingOrder(int priority, int openOrder) const {
  int t = openOrder * c_openOrderMask < c_priorityOrderMask ? openOrder : openOrder % 100;
  return priority * c_priorityOrderMask + t * c_openOrderMask + (IsOverlay() ? c_overlayOrderMask : 0);
}

// An order below 1 is reported but still applied. Without a canvas the stored sorting order stays
// as it was, and components are sent that value.
void CUIForm::SetDisplayOrder(int openOrder) {
  LOG::Assert(openOrder > 0, "openOrder = {0}, 该值必须大于0", openOrder);
  m_openOrder = openOrder;
  if (engine::Canvas* c = canvas_.Get()) {
    try {
      m_sortingOrder = CalculateSortingOrder(static_cast<int>(m_priority), openOrder);
      c->SetSortingOrder(m_sortingOrder);
      // A canvas that is off is left off, so changing the order of a hidden form does not show it.
      if (c->enabled()) {
        c->SetEnabled(false);
        c->SetEnabled(true);
      }
    } catch (const std::exception& e) {
      LOG::Assert(false, "Error form {0}: message: {1}, callstack: {2}", name(), std::string(e.what()), std::string());
    }
  }
  // An override may add components, as UIDepth does with a canvas, so a copy of the registry is
  // walked.
  auto snapshot = m_uiComponents;
  for (auto& ref : snapshot)
    if (CUIComponent* comp = ref.Get()) comp->SetSortingOrder(m_sortingOrder);
}

// Sorts ascending: the form with the higher sorting order compares as greater, and equal orders
// give 0.
int CUIForm::CompareTo(const CUIForm& other) const {
  if (other.m_sortingOrder < m_sortingOrder) return 1;
  return other.m_sortingOrder == m_sortingOrder ? 0 : -1;
}

// The open order is kept, so a camera form at 3010 that moves to Priority5 lands on 5010.
void CUIForm::SetPriority(enFormPriority priority) {
  if (priority == m_priority) return;
  m_priority = priority;
  SetDisplayOrder(m_openOrder);
}

void CUIForm::RestorePriority() { SetPriority(m_defaultPriority); }

// Each reason is a bit that is recorded even when the form is already hidden, so Appear must later
// take away every one. Canvas, input and hooks change just on the first reason.
void CUIForm::Hide(int hideFlag) {
  if (m_alwaysKeepVisible) return;
  m_hideFlags |= hideFlag;
  if (m_hideFlags == 0 || m_isHided) return;
  m_isHided = true;
  if (canvas_) SetCanvasEnable(false);
  TryEnableInput(false);
  ForEachComponent(&CUIComponent::OnHide);
}

// Removes the given reasons and shows the form once none is left: with flags 3, taking away 2
// leaves 1 and it stays hidden. The stored order is written again because the canvas may have been
// given another meanwhile.
void CUIForm::Appear(int hideFlag) {
  if (m_alwaysKeepVisible) return;
  m_hideFlags &= ~hideFlag;
  if (m_hideFlags != 0 || !m_isHided) return;
  m_isHided = false;
  if (engine::Canvas* c = canvas_.Get()) {
    SetCanvasEnable(true);
    c->SetSortingOrder(m_sortingOrder);
  }
  TryEnableInput(true);
  ForEachComponent(&CUIComponent::OnAppear);
}

// Activating the object removes just the custom reason; a form also hidden by another form stays
// hidden.
void CUIForm::SetActive(bool active) {
  sceneObject()->SetActive(active);
  if (active) Appear(HideByCustom);
  else Hide(HideByCustom);
}

// The setting affects the visibility of other forms, so the manager works out the state of all of
// them again.
void CUIForm::SetHideUnderForm(bool isHideUnderForm) {
  m_hideUnderForms = isHideUnderForm;
  if (CUIManager::HasInstance()) CUIManager::Instance()->ResetAllFormHideOrShowState();
}

// Switching off always works, while switching on gives way to m_disableInput.
void CUIForm::TryEnableInput(bool isEnable) {
  engine::GraphicRaycaster* r = graphicRaycaster_.Get();
  if (!r) return;
  if (!isEnable) r->SetEnabled(false);
  else if (!m_disableInput) r->SetEnabled(true);
}

// Canvas and scaler are switched as a pair; if either is missing, neither is touched.
void CUIForm::SetCanvasEnable(bool bEnable) {
  engine::Canvas* c = canvas_.Get();
  engine::CanvasScaler* s = canvasScaler_.Get();
  if (!c || !s) {
    LOG::Error("form " + name() + " needs a canvas and a canvas scaler");
    return;
  }
  s->SetEnabled(bEnable);
  c->SetEnabled(bEnable);
}

bool CUIForm::IsCanvasEnabled() const {
  engine::Canvas* c = canvas_.Get();
  return c && c->enabled();
}

// A canvas in camera mode without a camera counts as overlay too, which adds 10000 to its sorting
// order.
bool CUIForm::IsOverlay() const {
  engine::Canvas* c = canvas_.Get();
  return c && (c->renderMode() == engine::RenderMode::ScreenSpaceOverlay || !c->worldCamera());
}

engine::Camera* CUIForm::GetCamera() const {
  engine::Canvas* c = canvas_.Get();
  if (!c || c->renderMode() == engine::RenderMode::ScreenSpaceOverlay) return nullptr;
  return c->worldCamera();
}

void CUIForm::RefreshCanvasScaler() {
  engine::CanvasScaler* s = canvasScaler_.Get();
  if (!s) return;
  try {
    s->SetEnabled(false);
    s->SetEnabled(true);
  } catch (const std::exception& e) {
    LOG::Assert(false, "Error form {0}: message: {1}, callstack: {2}", name(), std::string(e.what()), std::string());
  }
}

void CUIForm::InitializeWidgetPosition(engine::SceneObject* widget, engine::Vector3 worldPosition) {
  m_initWidgetPositions.push_back({m_renderFrameStamp, widget, worldPosition});
}

int CUIForm::GetRenderMode() const {
  engine::Canvas* c = canvas_.Get();
  return static_cast<int>(c ? c->renderMode() : engine::RenderMode::ScreenSpaceOverlay);
}

// Asking for the current mode does nothing. A change into screen space moves the input images on
// screen, so a cached hit tester is asked to sort its tiles again.
void CUIForm::ChangeRenderMode(int targetMode) {
  engine::Canvas* c = canvas_.Get();
  if (!c || static_cast<int>(c->renderMode()) == targetMode) return;
  c->SetRenderMode(static_cast<engine::RenderMode>(targetMode));
  const bool screenSpace = c->renderMode() == engine::RenderMode::ScreenSpaceOverlay ||
                           c->renderMode() == engine::RenderMode::ScreenSpaceCamera;
  if (screenSpace && IsUseSGameGraphicRaycaster()) RequestSGameGraphicRaycasterUpdateTiles();
}

// A world-space form is moved to camera mode and the countdown starts at 30 late updates. A resize
// during the countdown takes the other branch and starts it again; a form that was in screen space
// from the start has a counter of 0 and gets no countdown.
void CUIForm::OnScreenResolutionChanged() {
  engine::Canvas* c = canvas_.Get();
  if (!c) return;
  if (c->renderMode() == engine::RenderMode::WorldSpace) {
    ChangeRenderMode(static_cast<int>(engine::RenderMode::ScreenSpaceCamera));
    m_renderModeRevertCounter = c_renderModeRevertCounter;
  } else {
    if (IsUseSGameGraphicRaycaster()) RequestSGameGraphicRaycasterUpdateTiles();
    if (m_renderModeRevertCounter > 0) m_renderModeRevertCounter = c_renderModeRevertCounter;
  }
}

// Adding twice has no effect. The update flags are read here, so a component must have them set
// before it registers to get per-frame calls.
void CUIForm::AddUIComponent(CUIComponent* uiComponent) {
  if (!uiComponent || !m_listsExist) return;
  auto add = [&](std::vector<engine::Ref<CUIComponent>>& list) {
    engine::Ref<CUIComponent> ref(uiComponent);
    if (std::find(list.begin(), list.end(), ref) == list.end()) list.push_back(ref);
  };
  add(m_uiComponents);
  if (uiComponent->updateFlags() & eUpdate) add(m_customUpdateUIComponents);
  if (uiComponent->updateFlags() & eLateUpdate) add(m_customLateUpdateUIComponents);
}

// The flags choose the lists to clear, so they must be the same as at registration, or an entry
// stays in a per-frame list.
void CUIForm::RemoveUIComponent(CUIComponent* uiComponent) {
  if (!uiComponent || !m_listsExist) return;
  engine::Ref<CUIComponent> ref(uiComponent);
  auto drop = [&](std::vector<engine::Ref<CUIComponent>>& list) { std::erase(list, ref); };
  drop(m_uiComponents);
  if (uiComponent->updateFlags() & eUpdate) drop(m_customUpdateUIComponents);
  if (uiComponent->updateFlags() & eLateUpdate) drop(m_customLateUpdateUIComponents);
}

}  // namespace UGUI
