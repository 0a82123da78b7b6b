/*
 * Ties each getter to its slot and file name and does the reading. An empty slot leads through
 * Cached and Deserialize to ReadTableFile; a filled one answers without touching the disk. Filled
 * slots are never replaced, so returned pointers last as long as the registry.
 */
#include "content/table/table_mgr.h"

#include <stdexcept>

#include "engine/base/file_text.h"

namespace pb {

const TableMgr::Rows<t_BookDetails>* TableMgr::BookDetails() { return Cached(_BookDetails, "t_BookDetails"); }
const TableMgr::Rows<t_BookShelf>* TableMgr::BookShelf() { return Cached(_BookShelf, "t_BookShelf"); }
const TableMgr::Rows<t_Localization>* TableMgr::Localization() { return Cached(_Localization, "t_Localization"); }
const TableMgr::Rows<t_QuarnwellLanguage>* TableMgr::QuarnwellLanguage() {
  return Cached(_QuarnwellLanguage, "t_QuarnwellLanguage");
}

std::string TableMgr::ReadTableFile(const std::string& strFileName) {
  // Tables are read by bare name only; a path could reach any file.
  if (strFileName.empty() || strFileName.find('/') != std::string::npos ||
      strFileName.find('\\') != std::string::npos || strFileName.find("..") != std::string::npos)
    throw std::invalid_argument("table file name must be a bare name: \"" + strFileName + "\"");
  engine::WholeFile read = engine::ReadWholeFile(strFileName);
  if (!read) throw std::runtime_error("cannot read table file: " + read.error);
  // A member of a local is not moved by itself; without std::move the whole file would be copied.
  return std::move(read.bytes);
}

}  // namespace pb
