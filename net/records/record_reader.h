#pragma once
// The field readers of the reply records and envelopes. A record is a plain struct whose
// members carry the reply's member names; REDBLUE_REPLY_RECORD(Type, member...) gives it
// the reader that JsonHelper::JsonToObject uses. Reading follows one set of rules:
// - members the reply lacks, and JSON nulls, leave the field as constructed (0 or null);
//   reply members without a field are ignored;
// - texts, lists and nested records are nullable (Text, List<T>, Ref<T>), so "absent"
//   stays apart from "empty";
// - a number that does not fit its field (a 32-bit field given 3000000000, a fraction
//   where a whole number belongs, a float beyond its range) and a value of the wrong kind
//   are errors naming the member path ("bkeyarr[2].count: ..."), never a silent wrap.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace net {

using Text = std::optional<std::string>;
template <class T>
using Ref = std::optional<T>;
template <class T>
using List = std::optional<std::vector<T>>;

// A reply value that does not fit the record; what() names the member path.
class RecordError : public std::runtime_error {
 public:
  RecordError(std::string path, const std::string& problem)
      : std::runtime_error(path.empty() ? problem : path + ": " + problem), path_(std::move(path)), problem_(problem) {}
  // The same error one level further out: `member` is the enclosing member or "[i]".
  RecordError Within(const std::string& member) const;

 private:
  std::string path_;
  std::string problem_;
};

// The kind of a JSON value in words, for error texts.
const char* JsonKind(const nlohmann::json& j);

void ReadValue(const nlohmann::json& j, std::int32_t& out);
void ReadValue(const nlohmann::json& j, std::int64_t& out);
void ReadValue(const nlohmann::json& j, float& out);
void ReadValue(const nlohmann::json& j, std::string& out);
template <class T>
void ReadValue(const nlohmann::json& j, std::optional<T>& out);
template <class T>
void ReadValue(const nlohmann::json& j, std::vector<T>& out);

template <class T>
void ReadValue(const nlohmann::json& j, std::optional<T>& out) {
  if (j.is_null()) {
    out.reset();
    return;
  }
  T value{};
  ReadValue(j, value);
  out = std::move(value);
}

template <class T>
void ReadValue(const nlohmann::json& j, std::vector<T>& out) {
  if (!j.is_array()) throw RecordError("", std::string("expected an array, found ") + JsonKind(j));
  out.clear();
  out.reserve(j.size());
  for (std::size_t i = 0; i < j.size(); ++i) {
    T value{};
    try {
      ReadValue(j[i], value);
    } catch (const RecordError& e) {
      throw e.Within("[" + std::to_string(i) + "]");
    }
    out.push_back(std::move(value));
  }
}

// One member of a record: absent or null keeps the default.
template <class T>
void ReadField(const nlohmann::json& object, const char* key, T& member) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return;
  try {
    ReadValue(*it, member);
  } catch (const RecordError& e) {
    throw e.Within(key);
  }
}

void RequireObject(const nlohmann::json& j, const char* typeName);

}  // namespace net

#define REDBLUE_REPLY_READ_FIELD(m) ::net::ReadField(j, #m, o.m);
#define REDBLUE_REPLY_BODY(Type, ...)      \
  {                                        \
    ::net::RequireObject(j, #Type);        \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(REDBLUE_REPLY_READ_FIELD, __VA_ARGS__)) \
  }

// The reader of a plain record; nlohmann's get<Type>() finds from_json.
#define REDBLUE_REPLY_RECORD(Type, ...)                                                         \
  inline void ReadValue(const nlohmann::json& j, Type& o) REDBLUE_REPLY_BODY(Type, __VA_ARGS__) \
  inline void from_json(const nlohmann::json& j, Type& o) { ReadValue(j, o); }

// The reader of a generic container Type<T>.
#define REDBLUE_REPLY_RECORD_T(Type, ...)                                                          \
  template <class T>                                                                               \
  void ReadValue(const nlohmann::json& j, Type<T>& o) REDBLUE_REPLY_BODY(Type, __VA_ARGS__)        \
  template <class T>                                                                               \
  void from_json(const nlohmann::json& j, Type<T>& o) {                                            \
    ReadValue(j, o);                                                                               \
  }

// A record without members still wants an object.
#define REDBLUE_REPLY_RECORD_EMPTY(Type)                                                        \
  inline void ReadValue(const nlohmann::json& j, Type&) { ::net::RequireObject(j, #Type); }     \
  inline void from_json(const nlohmann::json& j, Type& o) { ReadValue(j, o); }
