#pragma once
// The shared conversion settings of JsonHelper: dates as "yyyy-MM-dd HH:mm:ss" text, null
// members left out when writing and ignored when reading, and exactly three converters in
// this order: enumerations as the text of their names, colours as their components, and
// StringConverter (colours as their text form; never reached, since the colour converter
// comes first and the first converter that accepts a type is used).

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace core {

class JsonConverter {
 public:
  virtual ~JsonConverter() = default;
  virtual std::string Name() const = 0;
  // isEnum tells enumerations apart, since a type index alone cannot.
  virtual bool CanConvert(std::type_index type, bool isEnum) const = 0;
};

enum class DateFormatKind { IsoDateFormat, MicrosoftDateFormat };
enum class NullValueKind { Include, Ignore };

struct JsonSerializerSettings {
  DateFormatKind DateFormatHandling = DateFormatKind::MicrosoftDateFormat;
  std::string DateFormatString = "yyyy-MM-dd HH:mm:ss";
  NullValueKind NullValueHandling = NullValueKind::Ignore;
  std::vector<std::shared_ptr<JsonConverter>> Converters;

  // The first converter that accepts the type, or null.
  const JsonConverter* ConverterFor(std::type_index type, bool isEnum) const;
};

}  // namespace core
