/*
 * Binds a reusable item object to an index and a rectangle and switches it between shown and
 * hidden. Initialize comes first: it measures the item, then pins it to its parent's top-left
 * corner. After that Show and Disable alternate for as long as the owning list reuses the object,
 * and m_useSetActiveForDisplay decides whether they toggle the object itself or its canvas group.
 */
#include "ui/list/ui_list_item.h"

#include "core/util/utility.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas_group.h"
#include "ui/pointer/ui_input_handler.h"

namespace UGUI {

void CUIListItemBase::Initialize(CUIForm* formScript) {
  if (m_isInitialized) return;
  CUIComponent::Initialize(formScript);
  if (m_autoAddUIEventScript && !GetComponent<Framework::CUIEventScript>())
    sceneObject()->AddComponent<Framework::CUIEventScript>()->Initialize(formScript);
  if (!m_useSetActiveForDisplay) {
    engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
    if (!group) group = sceneObject()->AddComponent<engine::CanvasGroup>();
    m_canvasGroup = group;
  }
  // Measured before InitRectTransform changes the anchors: the size of a stretched template comes
  // from its parent and would be lost once the anchors meet in one point.
  m_defaultSize = GetDefaultSize();
  InitRectTransform();
  m_isInitialized = true;
}

void CUIListItemBase::UnInitialize() {
  if (!m_isInitialized) return;
  onSelected.Clear();
  m_canvasGroup.Reset();
  CUIComponent::UnInitialize();
  m_isInitialized = false;
}

void CUIListItemBase::InitRectTransform() {
  engine::RectTransform* rt = GetComponent<engine::RectTransform>();
  if (!rt) return;
  // With both anchors on one point, the size delta is the item's full size and the anchored
  // position counts from the parent's top-left corner, downwards negative.
  rt->SetAnchorMin({0, 1});
  rt->SetAnchorMax({0, 1});
  rt->SetPivot(m_pivotType == enPivotType::LeftTop ? engine::Vector2{0, 1} : engine::Vector2{0.5f, 0.5f});
  rt->SetSizeDelta(m_defaultSize);
  rt->transform()->SetLocalRotation(engine::Quaternion::Identity());
  rt->transform()->SetLocalScale({1, 1, 1});
}

engine::Vector2 CUIListItemBase::GetDefaultSize() {
  engine::RectTransform* rt = GetComponent<engine::RectTransform>();
  if (!rt) return {};
  const engine::Rect r = rt->rect();
  return {r.width, r.height};
}

void CUIListItemBase::Show(int index, const std::string& name, const stRect& rect, bool selected) {
  m_index = index;
  sceneObject()->SetName(name + "_" + std::to_string(index));
  if (m_useSetActiveForDisplay) {
    Utility::SetActiveEx(sceneObject(), true);
  } else if (engine::CanvasGroup* group = m_canvasGroup.Get()) {
    group->SetAlpha(1);
    group->SetBlocksRaycasts(true);
  }
  // Needs m_index set above, since that is the index passed to the components.
  SetComponentBelongedList(sceneObject());
  SetRect(rect);
  ChangeDisplay(selected);
}

void CUIListItemBase::SetComponentBelongedList(engine::SceneObject* go) {
  if (!go) return;
  for (CUIComponent* c : go->GetComponents<CUIComponent>()) c->SetBelongedList(BelongedList(), m_index);
  for (std::size_t i = 0; i < go->childCount(); ++i) SetComponentBelongedList(go->GetChild(i));
}

void CUIListItemBase::SetRect(const stRect& rect) {
  m_rect = rect;
  engine::RectTransform* rt = GetComponent<engine::RectTransform>();
  if (!rt) return;
  rt->SetSizeDelta({static_cast<float>(rect.m_width), static_cast<float>(rect.m_height)});
  rt->SetAnchoredPosition(m_pivotType == enPivotType::LeftTop
                              ? engine::Vector2{static_cast<float>(rect.m_left), static_cast<float>(rect.m_top)}
                              : rect.m_center);
}

void CUIListItemBase::Disable() {
  if (m_useSetActiveForDisplay) {
    Utility::SetActiveEx(sceneObject(), false);
  } else if (engine::CanvasGroup* group = m_canvasGroup.Get()) {
    // The object stays active here, so raycasts must go off too, or the invisible item would still
    // catch the pointer.
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);
  }
}

}  // namespace UGUI
