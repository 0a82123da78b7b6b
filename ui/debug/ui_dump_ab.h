#pragma once
// UIDumpAB: the bundle dump form, the resource dump form's sibling. Its search button runs
// the listing armed last: the loaded bundles of the UI's context (armed when the form is
// made, and by DumpAb), or the loaded shaders (DumpShader).

#include <vector>

#include "ui/debug/ui_dump_form.h"

namespace UGUI {

class UIDumpAB : public UIDumpForm {
 public:
  struct CData {
    std::string strTitle;
    std::string strResPath;
  };

  std::vector<CData> data;
  std::function<void()> onSearchFunc;

  void Awake() override;
  // Arms the bundle listing.
  void DumpAb();
  // Arms the shader listing.
  void DumpShader();
  // The bundle handles of the UI's context whose names match the filter, in name order,
  // with the size of the archive each holds.
  void ListBundles();
  const std::vector<Row>& Rows() const override { return rows_; }

 protected:
  void OnSearch() override {
    if (onSearchFunc) onSearchFunc();
  }
  std::string CellText(int index) const override;

 private:
  std::vector<Row> rows_;
};

}  // namespace UGUI
