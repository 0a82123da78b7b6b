/*
 * Start hides the template object, installs the fill callback and sets the count; the table then
 * calls back for each index it wants filled, and OnInitItem clones the template for an empty cell
 * or relabels the one it is given.
 */
#include "ui/table/table_view_demo.h"

#include <string>

#include "core/util/utility.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/template/component_registry.h"
#include "engine/template/template.h"
#include "engine/ui/text.h"
#include "ui/table/ui_table_view.h"

namespace UGUI {

void TableViewDemo::Register() {
  engine::RegisterComponentType<TableViewDemo>("TableViewDemo", engine::Field("table", &TableViewDemo::table),
                                               engine::Field("count", &TableViewDemo::count),
                                               engine::Field("itemPfb", &TableViewDemo::itemPfb));
}

void TableViewDemo::Start() {
  Utility::SetActiveEx(itemPfb.Get(), false);
  CUITableView* t = table.Get();
  if (!t) return;
  t->onInitItem = CUITableView::OnInitItem::Keyed(
      this, "TableViewDemo.OnInitItem",
      [this](std::shared_ptr<CTableCell>& cell, int index, int cellNum) { OnInitItem(cell, index, cellNum); });
  // This only sizes the content and marks the table dirty; the cells are asked for in the table's
  // next Update.
  t->SetItemCount(count);
}

void TableViewDemo::OnInitItem(std::shared_ptr<CTableCell>& cell, int index, int /*cellNum*/) {
  CUITableView* t = table.Get();
  engine::SceneObject* pfb = itemPfb.Get();
  // An empty cell means the table had no parked one to offer, and the reference hands the new one
  // back.
  if (!cell && t && pfb) {
    engine::SceneObject* clone = engine::Instantiate(pfb, t->sceneObject());
    Utility::SetActiveEx(clone, true);
    cell = std::make_shared<CTableCell>(index, clone->GetComponent<engine::RectTransform>());
  }
  if (!cell) return;
  engine::RectTransform* rt = cell->trans.Get();
  if (!rt) return;
  // Reused cells pass here too, since they still carry the name and text of their former index.
  rt->sceneObject()->SetName("Item_" + std::to_string(index));
  if (engine::SceneObject* label = rt->sceneObject()->Find("Text"))
    if (auto* text = label->GetComponent<engine::Text>()) text->SetText(std::to_string(index));
}

}  // namespace UGUI
