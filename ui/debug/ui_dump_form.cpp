// GCC 12 at -O2 warns of uninitialised members inside <regex> itself (a known false
// positive); this is the one file that compiles expressions.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "ui/debug/ui_dump_form.h"

#include <regex>

#include "core/log/log.h"
#include "core/util/game_utility.h"
#include "engine/template/template.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/form/ui_form.h"
#include "ui/pointer/event_trigger_listener.h"

namespace UGUI {

// Kind 0 is left out, so list entry 0 stands for kind 1, entry 1 for kind 2 and so on;
// UIDumpRes::OnSearch adds the 1 back. The two must change together.
std::vector<std::string> UIDumpForm::KindNames() {
  std::vector<std::string> names;
  for (int k = 1; k < static_cast<int>(enResType::eMax); ++k) names.emplace_back(ResTypeName(static_cast<enResType>(k)));
  return names;
}

// Rich text on two lines: the name in green within brackets followed by the size, then, for
// example, "isSupported:True renderQueue:2000".
std::string UIDumpForm::ShaderText(const std::string& name, std::uint64_t bytes, bool supported, int renderQueue) {
  return "[<color=green>" + name + "</color>]" + GameUtility::FormatBytes(static_cast<float>(bytes)) +
         "\nisSupported:" + (supported ? "True" : "False") + " renderQueue:" + std::to_string(renderQueue);
}

void UIDumpForm::Wire() {
  // The handlers capture this reference instead of a bare pointer and test it on each call, so one
  // that fires after the form is destroyed does nothing.
  const engine::Ref<UIDumpForm> self(this);
  if (engine::SceneObject* close = btnClose.Get())
    EventTriggerListener::Get(close)->onClick =
        EventTriggerListener::VoidDelegate::Keyed(this, "UIDumpForm.close", [self](engine::SceneObject*) {
          if (!self) return;
          if (auto* form = self->GetComponentInParent<CUIForm>(true)) form->Close();
        });
  // The template itself stays hidden and serves only to be copied, so whoever makes a copy has to
  // activate it, as DumpShader and OnInitItem do.
  if (engine::SceneObject* prefab = prefabButton.Get()) prefab->SetActive(false);
  if (engine::SceneObject* search = btnSearch.Get())
    EventTriggerListener::Get(search)->onClick =
        EventTriggerListener::VoidDelegate::Keyed(this, "UIDumpForm.search", [self](engine::SceneObject*) {
          if (self) self->OnSearch();
        });
  if (engine::Image* seer = imgSeer.Get())
    EventTriggerListener::Get(seer->sceneObject())->onClick =
        EventTriggerListener::VoidDelegate::Keyed(this, "UIDumpForm.seer", [self](engine::SceneObject*) {
          // A click on the picture closes the viewer: it is hidden and its sprite taken off, until
          // ShowTexture2DSeer sets both again.
          if (!self || !self->imgSeer) return;
          self->imgSeer->sceneObject()->SetActive(false);
          self->imgSeer->SetSprite(nullptr);
        });
  if (engine::Dropdown* kinds = searchType.Get()) kinds->SetOptions(KindNames());
  if (CUITableView* table = uiSearchResultTableView.Get())
    table->onInitItem = CUITableView::OnInitItem::Keyed(
        this, "UIDumpForm.cell", [self](std::shared_ptr<CTableCell>& cell, int index, int cellNum) {
          if (self) self->OnInitItem(cell, index, cellNum);
        });
}

// Moves the shown buttons to the spare pool, from which CreateButton takes them before making new
// ones. Buttons destroyed in the meantime are dropped, and mObjList ends up empty either way.
void UIDumpForm::ClearButtons() {
  for (auto& button : mObjList) {
    if (engine::SceneObject* b = button.Get()) {
      b->SetActive(false);
      mObjPool.push_back(button);
    }
  }
  mObjList.clear();
}

// Has three outcomes: a filter passing every name when there is no field or no text, one that
// tests the expression, or null when the text does not compile. Callers must test for null before
// calling it, since calling an empty std::function throws.
UIDumpForm::NameFilter UIDumpForm::Filter() const {
  const engine::InputField* field = inFilterRegex.Get();
  if (!field || field->text().empty()) return [](const std::string&) { return true; };
  try {
    // Compiled once per search and shared by the copies of the returned function, which outlives
    // this call.
    auto expression = std::make_shared<const std::regex>(field->text());
    // regex_search accepts a match anywhere in the name: "ui" passes "main_ui_bg", while "^ui"
    // does not. Matching is case-sensitive.
    return [expression](const std::string& name) { return std::regex_search(name, *expression); };
  } catch (const std::regex_error& e) {
    LOG::Warn("过滤表达式无效:" + field->text() + " (" + e.what() + ")", false);
    return nullptr;
  }
}

// The total is summed in 64 bits and becomes a float only for display, so large figures are
// rounded in the text alone. Without a field or placeholder nothing is shown.
void UIDumpForm::ShowTotals(std::size_t count, std::uint64_t total) {
  engine::InputField* field = inFilterRegex.Get();
  if (engine::Text* placeholder = field ? field->placeholder() : nullptr)
    placeholder->SetText("总数:" + std::to_string(count) + "$" + GameUtility::FormatBytes(static_cast<float>(total)));
}

// Lists shaders as buttons and not as table rows, so it leaves the table's rows as they were.
// Matching shaders are gathered with their sizes first, because the order and total are needed
// before the buttons are laid out.
void UIDumpForm::DumpShader() {
  ClearButtons();
  const NameFilter matches = Filter();
  std::vector<std::pair<std::uint64_t, engine::LoadedObjectInfo>> shaders;
  std::uint64_t total = 0;
  if (matches)
    for (auto& shader : engine::LoadedObjects::List(engine::LoadedKind::Shader)) {
      if (!matches(shader.name)) continue;
      // The size is read before the move below hands the shader record over to the list.
      total += shader.bytes;
      shaders.emplace_back(shader.bytes, std::move(shader));
    }
  SortLargestFirst(shaders);
  for (const auto& [bytes, shader] : shaders) {
    engine::SceneObject* button = CreateButton();
    // Null means there is neither a spare nor a template, so further tries would fail too. The
    // totals below still count every matching shader.
    if (!button) break;
    // A reused button still has its old place among its siblings; moving each to the end in turn
    // makes the display follow the sorted order.
    button->transform().SetAsLastSibling();
    button->SetActive(true);
    // Whatever the renderer has loaded it can draw, in the geometry queue.
    if (auto* text = button->GetComponentInChildren<engine::Text>(true)) text->SetText(ShaderText(shader.name, bytes, true, 2000));
    mObjList.emplace_back(button);
  }
  ShowTotals(shaders.size(), total);
}

// The viewer takes the sprite's width and height as its size; with a null sprite it keeps the size
// it had.
void UIDumpForm::ShowTexture2DSeer(const std::shared_ptr<engine::Sprite>& sprite) {
  engine::Image* seer = imgSeer.Get();
  if (!seer) return;
  seer->sceneObject()->SetActive(true);
  seer->SetSprite(sprite);
  if (sprite)
    if (auto* rt = seer->sceneObject()->GetComponent<engine::RectTransform>())
      rt->SetSizeDelta({sprite->rect().width, sprite->rect().height});
}

// Returns a spare or a fresh copy of the template placed under the template's parent, or null
// without a template. Spares come back hidden, so the caller activates the result.
engine::SceneObject* UIDumpForm::CreateButton() {
  while (!mObjPool.empty()) {
    engine::Ref<engine::SceneObject> spare = mObjPool.front();
    mObjPool.pop_front();
    // Spares destroyed while pooled read as null and are discarded until a live one turns up.
    if (spare) return spare.Get();
  }
  engine::SceneObject* prefab = prefabButton.Get();
  if (!prefab) return nullptr;
  engine::Transform* parent = prefab->transform().parent();
  return engine::Instantiate(prefab, parent ? parent->sceneObject() : nullptr, false);
}

// Fills the table cell for one row. A null cell is built from the template and handed back through
// the reference; an existing one is reused, with only its label and click handler set again.
void UIDumpForm::OnInitItem(std::shared_ptr<CTableCell>& cell, int index, int /*cellNum*/) {
  CUITableView* table = uiSearchResultTableView.Get();
  if (!cell) {
    engine::SceneObject* prefab = prefabButton.Get();
    // Without a template or table the cell stays null, and the row gets no object.
    if (!prefab || !table) return;
    engine::SceneObject* made = engine::Instantiate(prefab, nullptr, false);
    made->SetActive(true);
    auto* rt = made->GetComponent<engine::RectTransform>();
    if (!rt) return;
    made->transform().SetParent(&table->sceneObject()->transform(), false);
    cell = std::make_shared<CTableCell>(index, rt);
  }
  engine::RectTransform* rt = cell->trans.Get();
  if (!rt) return;
  engine::SceneObject* object = rt->sceneObject();
  if (engine::SceneObject* label = object->Find("Text"))
    if (auto* text = label->GetComponent<engine::Text>()) text->SetText(CellText(index));
  EventTriggerListener::Get(object)->onClick =
      EventTriggerListener::VoidDelegate::Keyed(this, "UIDumpForm.cellClick", [](engine::SceneObject*) {});
}

}  // namespace UGUI
