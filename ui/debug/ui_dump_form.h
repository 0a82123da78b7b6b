#pragma once
// UIDumpForm: what the two developer dump forms share (UIDumpRes lists loaded objects,
// UIDumpAB loaded bundles): their template fields, the kind list, the entry buttons of
// the shader listing, the results table's cells and the totals line in the filter's
// placeholder. Figures are 64-bit: one object or a total may pass 4 GiB.

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/res/res_type.h"
#include "engine/render/sprite.h"
#include "engine/resources/loaded_objects.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "ui/table/ui_table_view.h"

namespace UGUI {

class UIDumpForm : public engine::Behaviour {
 public:
  // Largest first. Equal sizes compare equal (a sort keeps them all, in listing order
  // when stable), so it is a strict weak ordering.
  struct SizeCmp {
    bool operator()(std::uint64_t x, std::uint64_t y) const { return x > y; }
  };
  using OnSearchResRunc = std::function<void(enResType)>;
  struct Row {
    std::string strTitle;
    std::string strResPath;
  };

  // Template fields, in order.
  engine::Ref<engine::Dropdown> searchType;
  engine::Ref<engine::SceneObject> btnClose;
  engine::Ref<engine::SceneObject> btnSearch;
  engine::Ref<engine::InputField> inFilterRegex;
  engine::Ref<engine::Image> imgSeer;
  engine::Ref<CUITableView> uiSearchResultTableView;
  engine::Ref<engine::SceneObject> prefabButton;

  std::array<OnSearchResRunc, static_cast<int>(enResType::eMax)> onSearchResFuncList;
  std::deque<engine::Ref<engine::SceneObject>> mObjPool;  // spare entry buttons
  std::vector<engine::Ref<engine::SceneObject>> mObjList;  // entry buttons shown

  // The results the table shows.
  virtual const std::vector<Row>& Rows() const = 0;

  // The loaded shaders whose names match the filter, largest first, as entry buttons.
  void DumpShader();
  void DumpAb() {}
  void DumpAsset() {}
  void DumpAtlasAB() {}
  void DumpAtlasAsset() {}
  void DumpTexture2D() {}
  void OnSelect(const std::shared_ptr<CTableCell>& /*cell*/, const Row& /*data*/) {}
  // Shows the sprite in the picture viewer at the sprite's own size.
  void ShowTexture2DSeer(const std::shared_ptr<engine::Sprite>& sprite);

  // The names of the resource kinds 1 to 12, the kind list's entries.
  static std::vector<std::string> KindNames();
  // The text of a shader's entry button.
  static std::string ShaderText(const std::string& name, std::uint64_t bytes, bool supported, int renderQueue);
  // Sorts by size with SizeCmp, ties kept in their order.
  template <class T>
  static void SortLargestFirst(std::vector<std::pair<std::uint64_t, T>>& items) {
    std::stable_sort(items.begin(), items.end(),
                     [](const auto& a, const auto& b) { return SizeCmp{}(a.first, b.first); });
  }

 protected:
  // The wiring both forms share: close, search, the picture viewer, the kind list, the
  // table's cells.
  void Wire();
  virtual void OnSearch() = 0;
  // The text of the results table's cell for row index.
  virtual std::string CellText(int index) const = 0;
  // Hides the entry buttons and keeps them as spares.
  void ClearButtons();
  // Whether a name passes the filter expression (any name when its text is empty); null
  // when the text is no valid expression (logged).
  using NameFilter = std::function<bool(const std::string&)>;
  NameFilter Filter() const;
  // "总数:{count}${total}" in the filter's placeholder.
  void ShowTotals(std::size_t count, std::uint64_t total);

 private:
  engine::SceneObject* CreateButton();
  void OnInitItem(std::shared_ptr<CTableCell>& cell, int index, int cellNum);
};

}  // namespace UGUI
