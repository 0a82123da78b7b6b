/*
 * Lists the UI context's loaded bundles, or the loaded shaders, in the bundle dump form. Awake
 * wires the shared controls and arms the bundle listing; DumpAb and DumpShader only swap
 * onSearchFunc, so nothing is listed until the search button runs it. A bundle search rebuilds
 * rows_, which the table reads back through CellText.
 */
#include "ui/debug/ui_dump_ab.h"

#include <algorithm>

#include "content/bundle/asset_bundle.h"
#include "content/res/ab_mgr.h"
#include "content/res/c_bundle.h"
#include "content/ui_res/ab_ui_system.h"
#include "core/util/game_utility.h"

namespace UGUI {

void UIDumpAB::Awake() {
  Wire();
  DumpAb();
}

void UIDumpAB::DumpAb() {
  onSearchFunc = [this] { ListBundles(); };
}

void UIDumpAB::DumpShader() {
  // The call is qualified because a bare DumpShader() would pick this class's own method, which
  // only arms the search again.
  onSearchFunc = [this] { UIDumpForm::DumpShader(); };
}

void UIDumpAB::ListBundles() {
  data.clear();
  rows_.clear();
  ClearButtons();
  const NameFilter matches = Filter();
  std::uint64_t total = 0;
  std::vector<std::pair<std::string, std::uint64_t>> bundles;
  // An invalid expression gives a null filter: the loop is skipped and the table and totals are
  // still updated, to zero.
  if (matches)
    for (const auto& [stored, bundle] : ABSystem::ui().bundle.bundleCache)
      if (bundle && matches(bundle->filename()))
        bundles.emplace_back(bundle->filename(), bundle->assetbundle ? bundle->assetbundle->byteSize() : 0);
  // The cache is keyed by stored (hashed) names; people look for bundle names.
  std::sort(bundles.begin(), bundles.end());
  for (const auto& [name, bytes] : bundles) {
    total += bytes;
    rows_.push_back({name, GameUtility::FormatBytes(static_cast<float>(bytes))});
    data.push_back({name, rows_.back().strResPath});
  }
  if (CUITableView* table = uiSearchResultTableView.Get()) table->SetItemCount(static_cast<int>(rows_.size()));
  ShowTotals(rows_.size(), total);
}

std::string UIDumpAB::CellText(int index) const {
  if (index < 0 || index >= static_cast<int>(rows_.size())) return "";
  return rows_[index].strTitle;
}

}  // namespace UGUI
