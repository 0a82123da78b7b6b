#pragma once
// TableViewDemo: a small owner of a table view. Its cells are copies of itemPfb named
// "Item_<index>" whose child "Text" shows the index.

#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace UGUI {

class CTableCell;
class CUITableView;

class TableViewDemo : public engine::Behaviour {
 public:
  // "TableViewDemo": table, count, itemPfb.
  static void Register();

  void Start() override;

  engine::Ref<CUITableView> table;
  int count = 0;
  engine::Ref<engine::SceneObject> itemPfb;

 private:
  void OnInitItem(std::shared_ptr<CTableCell>& cell, int index, int cellNum);
};

}  // namespace UGUI
