#pragma once
// UIDumpRes: the resource dump form, a behaviour on its root. A search lists the loaded
// objects of the kind chosen in the kind list whose names match the filter expression,
// in the order the engine loaded them, with their sizes, in the results table, and puts
// the count and the total size in the filter's placeholder. The form keeps the screen in
// landscape while it exists.

#include <vector>

#include "engine/device/screen.h"
#include "ui/debug/ui_dump_form.h"

namespace UGUI {

class UIDumpRes : public UIDumpForm {
 public:
  struct CData {
    CData(std::string tile, std::string resPath, engine::LoadedObjectInfo o)
        : strTitle(std::move(tile)), strResPath(std::move(resPath)), obj(std::move(o)) {}
    std::string strTitle;    // the object's name
    std::string strResPath;  // its size and flags
    engine::LoadedObjectInfo obj;
  };

  std::vector<CData> data;
  engine::ScreenOrientation m_currentOrientation = engine::ScreenOrientation::Unknown;

  // The engine kinds a resource kind lists: every kind for eObject, eAtlas, eScene and
  // eMaterial.
  static std::vector<engine::LoadedKind> EngineKindsFor(enResType kind);

  void Awake() override;
  void OnDestroy() override;
  void OnSearchResCommon(enResType kind);
  const std::vector<Row>& Rows() const override { return rows_; }

 protected:
  void OnSearch() override;
  std::string CellText(int index) const override;

 private:
  std::vector<Row> rows_;
};

}  // namespace UGUI
