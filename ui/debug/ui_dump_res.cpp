/*
 * Searches the engine's loaded objects by resource kind and name and shows them with their sizes
 * in the table. Awake puts one handler in each kind's slot; OnSearch turns the chosen list entry
 * into a kind and calls its slot, which leads to OnSearchResCommon. That rebuilds data and rows_
 * side by side, and CellText reads rows_.
 */
#include "ui/debug/ui_dump_res.h"

#include <algorithm>

#include "core/util/game_utility.h"

namespace UGUI {

std::vector<engine::LoadedKind> UIDumpRes::EngineKindsFor(enResType kind) {
  using engine::LoadedKind;
  switch (kind) {
    case enResType::ePrefab: return {LoadedKind::Template};
    case enResType::eAudio: return {LoadedKind::Audio};
    case enResType::eText: return {LoadedKind::Text};
    case enResType::eTexture2D: return {LoadedKind::Texture};
    case enResType::eSprite: return {LoadedKind::Sprite};
    case enResType::eFont: return {LoadedKind::Font};
    case enResType::eScriptableObject: return {LoadedKind::Data};
    case enResType::eShader: return {LoadedKind::Shader};
    // Kinds without an engine counterpart of their own search everything, by walking the enum's
    // name table.
    default: {
      std::vector<LoadedKind> all;
      for (const auto& [k, name] : engine::EnumNames<LoadedKind>::values) all.push_back(k);
      return all;
    }
  }
}

void UIDumpRes::Awake() {
  // Must be read before landscape is set, or OnDestroy would restore landscape and not the user's
  // orientation.
  m_currentOrientation = engine::Screen::Orientation();
  engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
  Wire();
  // Slot 0 stays empty, as no list entry stands for kind 0; OnSearch checks for an empty slot
  // before calling.
  for (int k = 1; k < static_cast<int>(enResType::eMax); ++k)
    onSearchResFuncList[k] = [this](enResType kind) { OnSearchResCommon(kind); };
}

void UIDumpRes::OnDestroy() { engine::Screen::SetOrientation(m_currentOrientation); }

void UIDumpRes::OnSearch() {
  // Undoes the offset of KindNames: entry 0 gives kind 1. A missing list also gives kind 1.
  const int kind = (searchType ? searchType->value() : 0) + 1;
  if (kind < 1 || kind >= static_cast<int>(onSearchResFuncList.size()) || !onSearchResFuncList[kind]) return;
  onSearchResFuncList[kind](static_cast<enResType>(kind));
}

void UIDumpRes::OnSearchResCommon(enResType kind) {
  data.clear();
  rows_.clear();
  ClearButtons();
  const NameFilter matches = Filter();
  std::uint64_t total = 0;
  if (matches) {
    const std::vector<engine::LoadedKind> kinds = EngineKindsFor(kind);
    for (auto& obj : engine::LoadedObjects::List()) {
      if (std::find(kinds.begin(), kinds.end(), obj.kind) == kinds.end() || !matches(obj.name)) continue;
      total += obj.bytes;
      // The host sets no hide flags on what it loads.
      std::string resPath = GameUtility::FormatBytes(static_cast<float>(obj.bytes)) + ",None";
      rows_.push_back({obj.name, resPath});
      // Copied out first because obj is moved in the next call, and the order in which a call's
      // arguments are evaluated is not fixed.
      std::string title = obj.name;
      data.emplace_back(std::move(title), std::move(resPath), std::move(obj));
    }
  }
  if (CUITableView* table = uiSearchResultTableView.Get()) table->SetItemCount(static_cast<int>(rows_.size()));
  ShowTotals(rows_.size(), total);
}

std::string UIDumpRes::CellText(int index) const {
  if (index < 0 || index >= static_cast<int>(rows_.size())) return "";
  return std::to_string(index) + "." + rows_[index].strTitle + " " + rows_[index].strResPath;
}

}  // namespace UGUI
