/*
 * Builds a CUIList scene from a ListShape and gives the tests short ways to scroll it and read it
 * back. SetUp registers the component types and hooks up the tween step, then Make assembles the
 * objects under an inactive root and switches it on last. Tests then drive the list through
 * ScrollTo or its own calls and compare Live and PositionOf with values worked out by hand.
 */
#pragma once
// Shared by the list tests: a canvas, and lists built the way a form template lays them
// out (fields set before the creation hook), with an item template that records how it
// is told to show selection.

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/frame/engine.h"
#include "engine/tween/tweens.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/tests/ui_test_support.h"
#include "ui/list/list_types.h"
#include "ui/list/ui_list.h"
#include "ui/list/ui_list_element.h"
#include "ui/pointer/ui_input_handler.h"

namespace listtest {

using engine::Vector2;
using UGUI::CUIList;
using UGUI::CUIListElement;
using UGUI::enUIListType;

// Keeps the values in call order, so a test can spot a missing or repeated call and not just the
// final state.
class RecordingElement : public CUIListElement {
 public:
  void ChangeDisplay(bool selected) override { shown.push_back(selected); }
  std::vector<bool> shown;
};

// The constructor is not explicit and has defaults throughout, so a test can hand Make a braced
// list and leave off the tail.
struct ListShape {
  ListShape(enUIListType type = enUIListType::Vertical, Vector2 viewport = {300, 200}, Vector2 itemSize = {100, 50},
           Vector2 spacing = {10, 10}, int amount = 0, bool optimised = false, bool withTemplate = true,
           std::function<void(CUIList&)> configure = {})
      : type(type), viewport(viewport), itemSize(itemSize), spacing(spacing), amount(amount), optimised(optimised),
        withTemplate(withTemplate), configure(std::move(configure)) {}
  enUIListType type;
  Vector2 viewport, itemSize, spacing;
  int amount;
  bool optimised, withTemplate;
  std::function<void(CUIList&)> configure;
};

class ListFixture : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    UGUI::RegisterListTypes();
    engine::RegisterComponentType<RecordingElement>("RecordingElement");
    Framework::CUIEventScript::Register();
    // Animated scrolls are run by calling Engine::Frame, so the tween step has to hang on a frame
    // phase.
    engine::Engine::Instance().SetPhaseHandler(engine::FramePhase::Tweens,
                                               std::function<void()>([] { engine::Tweens::Step(); }));
    canvas = MakeCanvas("Canvas");
  }
  void TearDown() override {
    // Tweens go before the base tears down, since a scroll still running refers to objects of this
    // test's scene.
    engine::Tweens::Clear();
    UiTest::TearDown();
  }

  // List, scroll view and content; the item template sits beside the scroll view.
  CUIList* Make(const ListShape& shape) {
    engine::SceneObject* root = engine::SceneObject::Create("List", canvas->sceneObject());
    // The root stays inactive until the fields are set, because the list takes its count and
    // template from them when it initialises.
    root->SetActive(false);
    root->AddComponent<engine::RectTransform>();
    auto* list = root->AddComponent<CUIList>();
    engine::SceneObject* view = engine::SceneObject::Create("View", root);
    view->AddComponent<engine::RectTransform>()->SetSizeDelta(shape.viewport);
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    engine::SceneObject* content = engine::SceneObject::Create("Content", view);
    scroll->SetContent(content->AddComponent<engine::RectTransform>());
    if (shape.withTemplate) {
      engine::SceneObject* item = engine::SceneObject::Create("Item", root);
      item->AddComponent<engine::RectTransform>()->SetSizeDelta(shape.itemSize);
      item->AddComponent<RecordingElement>();
      list->m_elementTemplate = item;
    }
    list->m_listType = shape.type;
    list->m_elementSpacing = shape.spacing;
    list->m_elementAmount = shape.amount;
    list->m_useOptimized = shape.optimised;
    // Runs after the plain fields and the template are in place, so configure can override either.
    if (shape.configure) shape.configure(*list);
    root->SetActive(true);
    return list;
  }
  static engine::RectTransform* Content(CUIList* list) {
    return list->m_content->GetComponent<engine::RectTransform>();
  }
  // Scrolls to p and runs the list's frame step.
  static void ScrollTo(CUIList* list, Vector2 p) {
    Content(list)->SetAnchoredPosition(p);
    list->CustomUpdate();
  }
  // The indices of the live items, ascending.
  static std::vector<int> Live(CUIList* list) {
    std::vector<int> out;
    for (CUIListElement* e : list->usedElements()) out.push_back(e->m_index);
    // Recycled items join the end of the used list, so after scrolling its order need not follow
    // the indices.
    std::sort(out.begin(), out.end());
    return out;
  }
  // Both ends are included: Range(2, 5) gives 2, 3, 4, 5.
  static std::vector<int> Range(int from, int to) {
    std::vector<int> out;
    for (int i = from; i <= to; ++i) out.push_back(i);
    return out;
  }
  static Vector2 PositionOf(CUIListElement* e) { return e->GetComponent<engine::RectTransform>()->anchoredPosition(); }

  engine::Canvas* canvas = nullptr;
};

}  // namespace listtest
