/*
 * Loads the language table into a map by id on the first look-up and answers from that map
 * afterwards; the decoding and timing helpers shared by the loaders are here too.
 * GetTazmerelTableById runs InitTazmerelMapMap, which decodes the resource through Deserialize and
 * ParseMessage and moves the rows in. Once that returns, m_TazmerelMap is non-null whatever the
 * load gave, so the look-up needs no check.
 */
#include "content/table/xlsx_data.h"

#include <cstdint>

namespace content::table_detail {

bool ParseMessage(google::protobuf::MessageLite& message, std::string_view bytes, std::string& error) {
  // ParseFromArray takes an int length, and a larger size would not survive the cast below.
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
    error = "数据过大 (" + std::to_string(bytes.size()) + " 字节)";
    return false;
  }
  if (!message.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
    error = message.GetTypeName() + ": 数据不是有效的 protobuf (" + std::to_string(bytes.size()) + " 字节)";
    return false;
  }
  return true;
}

std::string ElapsedLine(std::chrono::steady_clock::time_point start) {
  // The cast drops the fraction, so 1.9 ms is reported as 1, and that one number fills both places
  // in the line.
  auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  std::int64_t ms = elapsed.count();
  return "pb解析耗时:" + std::to_string(ms) + "ms 读取耗时:" + std::to_string(ms) + "ms";
}

}  // namespace content::table_detail

void XlsxData::InitTazmerelMapMap() {
  if (m_TazmerelMap) return;
  // Stored before the load, so a load that fails is not tried again.
  m_TazmerelMap = std::make_unique<std::unordered_map<std::int32_t, pb::t_QuarnwellLanguage>>();
  const std::string path = CONF_DIR + "t_QuarnwellLanguage";
  std::optional<pb::t_QuarnwellLanguage_List> list = Deserialize<pb::t_QuarnwellLanguage_List>(path);
  if (!list) return;
  for (pb::t_QuarnwellLanguage& row : *list->mutable_items()) {
    std::int32_t id = row.id();
    // The first row of an id wins; the rest of the table still loads.
    if (m_TazmerelMap->contains(id)) {
      engine::LogStore::Instance().Add(engine::LogSeverity::Error,
                                       path + " 中重复的id：" + std::to_string(id) + "，保留第一行", false);
      continue;
    }
    // The list ends with this function, so its rows can be moved rather than copied.
    m_TazmerelMap->emplace(id, std::move(row));
  }
}

const pb::t_QuarnwellLanguage* XlsxData::GetTazmerelTableById(int vId) {
  InitTazmerelMapMap();
  auto it = m_TazmerelMap->find(vId);
  return it == m_TazmerelMap->end() ? nullptr : &it->second;
}

const pb::t_MyTestTable* XlsxData::GetMyTestTableById(int vId) {
  InitBookDetailsMap();
  if (!m_bookDetailsMap) return nullptr;
  auto it = m_bookDetailsMap->find(vId);
  return it == m_bookDetailsMap->end() ? nullptr : &it->second;
}
