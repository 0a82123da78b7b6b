#pragma once
// XlsxData: a design-table set read from built-in resources under CONF_DIR. Each instance
// loads its own copy of a table on the first look-up into it and keeps it for its life;
// a load that fails is not tried again. Main thread only.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "content/table/tables.pb.h"
#include "engine/log/log_store.h"
#include "engine/resources/resources.h"

namespace content::table_detail {

// Decodes the bytes as a T; false (and the reason) when they are no T.
bool ParseMessage(google::protobuf::MessageLite& message, std::string_view bytes, std::string& error);
// The line that reports a load's elapsed whole milliseconds.
std::string ElapsedLine(std::chrono::steady_clock::time_point start);

}  // namespace content::table_detail

class XlsxData {
 public:
  static inline const std::string CONF_DIR = "Data/";

  // The bytes decoded as a T, or nothing (with "反序列化异常" and the reason at error level).
  template <class T>
  static std::optional<T> Deserialize(std::span<const char> rawBytes) {
    T value;
    std::string error;
    if (!content::table_detail::ParseMessage(value, std::string_view(rawBytes.data(), rawBytes.size()), error)) {
      engine::LogStore::Instance().Add(engine::LogSeverity::Error, "反序列化异常" + error, false);
      return std::nullopt;
    }
    return value;
  }

  // The built-in binary resource at the path decoded as a T; nothing when it is missing or
  // does not decode. Logs the time the whole load took.
  template <class T>
  static std::optional<T> Deserialize(const std::string& strFileName) {
    auto start = std::chrono::steady_clock::now();
    std::shared_ptr<const engine::LoadedResource> asset;
    if (engine::Resources::Exists(strFileName, engine::ResourceKind::Binary))
      asset = engine::Resources::Load(strFileName, engine::ResourceKind::Binary);
    if (!asset) {
      engine::LogStore::Instance().Add(engine::LogSeverity::Info, "空资源路径txt：" + strFileName, false);
      return std::nullopt;
    }
    std::optional<T> value = Deserialize<T>(std::span<const char>(asset->bytes));
    engine::LogStore::Instance().Add(engine::LogSeverity::Info, content::table_detail::ElapsedLine(start), false);
    return value;
  }

  template <class T>
  static std::optional<T> Deserialize(const char* strFileName) {
    return Deserialize<T>(std::string(strFileName));
  }

  // The language row with the id, or null. The first call loads the table.
  const pb::t_QuarnwellLanguage* GetTazmerelTableById(int vId);
  // The test map is never built: always null.
  const pb::t_MyTestTable* GetMyTestTableById(int vId);

  // Whether the language table has been looked for (it may have come out empty).
  bool languageTableBuilt() const { return m_TazmerelMap != nullptr; }

 private:
  void InitTazmerelMapMap();
  void InitBookDetailsMap() {}

  std::unique_ptr<std::unordered_map<std::int32_t, pb::t_QuarnwellLanguage>> m_TazmerelMap;
  std::unique_ptr<std::unordered_map<std::int32_t, pb::t_MyTestTable>> m_bookDetailsMap;
};
