#pragma once
// ASObject: a dictionary from text keys to values that also carries a type name.

#include <any>
#include <map>
#include <optional>
#include <string>

namespace net {

class ASObject : public std::map<std::string, std::any> {
 public:
  ASObject() = default;
  explicit ASObject(std::optional<std::string> typeName) : TypeName(std::move(typeName)) {}
  // A copy of the entries; the type name stays null.
  explicit ASObject(const std::map<std::string, std::any>& entries) : std::map<std::string, std::any>(entries) {}

  bool IsTypedObject() const { return TypeName && !TypeName->empty(); }

  std::optional<std::string> TypeName;
};

}  // namespace net
