#pragma once
// pb::TableMgr: the table registry that reads four tables from plain files named after
// their row types, each decoded once on its first read and cached from then on.

#include <memory>
#include <optional>
#include <string>

#include "content/table/xlsx_data.h"

namespace pb {

class TableMgr {
 public:
  template <class Row>
  using Rows = google::protobuf::RepeatedPtrField<Row>;

  // The cached rows; on the first read the table's file is loaded. A file that cannot be
  // read throws (nothing is cached); one that does not decode gives null and stays
  // uncached.
  const Rows<t_BookDetails>* BookDetails();
  const Rows<t_BookShelf>* BookShelf();
  const Rows<t_Localization>* Localization();
  const Rows<t_QuarnwellLanguage>* QuarnwellLanguage();

  // The file with that bare name in the working folder, decoded as a T; nothing when it
  // does not decode. A name with a folder in it ("/", "\\" or "..") throws
  // std::invalid_argument; a file that cannot be read throws std::runtime_error.
  template <class T>
  static std::optional<T> Deserialize(const std::string& strFileName) {
    auto start = std::chrono::steady_clock::now();
    std::string bytes = ReadTableFile(strFileName);
    std::optional<T> value = XlsxData::Deserialize<T>(std::span<const char>(bytes));
    engine::LogStore::Instance().Add(engine::LogSeverity::Info, content::table_detail::ElapsedLine(start), false);
    return value;
  }

 private:
  static std::string ReadTableFile(const std::string& strFileName);

  template <class List>
  static const auto* Cached(std::optional<List>& slot, const char* fileName) {
    if (!slot) slot = Deserialize<List>(fileName);
    return slot ? &slot->items() : nullptr;
  }

  std::optional<t_BookDetails_List> _BookDetails;
  std::optional<t_BookShelf_List> _BookShelf;
  std::optional<t_Localization_List> _Localization;
  std::optional<t_QuarnwellLanguage_List> _QuarnwellLanguage;
};

}  // namespace pb
