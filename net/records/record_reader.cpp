/*
 * Turns single JSON values into the whole numbers, floats and texts of reply records, or throws a
 * RecordError saying why a value does not fit. The header's templates walk lists and members and
 * call the ReadValue overloads here for each leaf. A leaf throws with an empty path; each
 * enclosing reader catches that error and rethrows it through Within, so the path grows from the
 * inside out. The target is assigned only after all checks have passed, so a refused value leaves
 * it as it was.
 */
#include "net/records/record_reader.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace net {

// Puts one outer step in front of the path and keeps the problem text. A bad count in the third
// entry of bkeyarr gathers "count", then "[2].count", then "bkeyarr[2].count": a dot goes before a
// member name, none before an index. An empty path, as a leaf throws it, becomes just the given
// step, with no trailing dot.
RecordError RecordError::Within(const std::string& member) const {
  if (path_.empty()) return RecordError(member, problem_);
  const bool index = path_.front() == '[';
  return RecordError(member + (index ? "" : ".") + path_, problem_);
}

// Signed and unsigned integers share one wording, since the library's split between them means
// nothing to someone reading an error. The default branch takes binary values and the library's
// discarded marker.
const char* JsonKind(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::string: return "a text";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "a whole number";
    case nlohmann::json::value_t::number_float: return "a number with a fraction";
    default: return "a binary value";
  }
}

// The record macros call this before any field is read. It is needed because nlohmann's find on a
// non-object returns end(), which ReadField takes for a missing member: an array in place of a
// record would otherwise pass as a record of defaults.
void RequireObject(const nlohmann::json& j, const char* typeName) {
  if (!j.is_object()) throw RecordError("", std::string("expected an object for ") + typeName + ", found " + JsonKind(j));
}

namespace {

// A whole number of the given range from any of the forms a reply uses for one: a JSON
// integer, a float without a fraction, or the decimal text of one.
template <class Int>
Int ReadWhole(const nlohmann::json& j, const char* what) {
  constexpr auto lo = std::numeric_limits<Int>::min();
  constexpr auto hi = std::numeric_limits<Int>::max();
  // Builds the error without throwing it; each caller throws, so the control flow stays visible in
  // the branches below.
  auto outOfRange = [&](const std::string& shown) {
    return RecordError("", shown + " is out of range for " + what);
  };
  // Must come before the signed branch: is_number_integer is also true for unsigned values, and
  // reading 18446744073709551615 as a signed 64-bit number would turn it into -1.
  if (j.is_number_unsigned()) {
    const auto v = j.get<std::uint64_t>();
    // hi is positive, so the cast loses nothing, and both sides are unsigned. For a 32-bit field
    // 2147483647 passes and 2147483648 is refused.
    if (v > static_cast<std::uint64_t>(hi)) throw outOfRange(std::to_string(v));
    return static_cast<Int>(v);
  }
  if (j.is_number_integer()) {
    const auto v = j.get<std::int64_t>();
    // Matters for the 32-bit reader; with a 64-bit Int no value can fall outside these bounds.
    if (v < lo || v > hi) throw outOfRange(std::to_string(v));
    return static_cast<Int>(v);
  }
  if (j.is_number_float()) {
    const double v = j.get<double>();
    // 3.0 goes on as a whole number, 3.5 stops here. The explicit finite test is needed because
    // truncating an infinity gives the same infinity back.
    if (!std::isfinite(v) || v != std::trunc(v)) throw RecordError("", j.dump() + " is not a whole number");
    // Both bounds as doubles: lo is exact, hi + 1 is exact (a power of two).
    if (v < static_cast<double>(lo) || v >= -static_cast<double>(lo)) throw outOfRange(j.dump());
    // The range test has to come first, as converting a double that the integer type cannot hold
    // is undefined in C++. For 64 bits, 9223372036854775808.0 equals -lo and has already been
    // refused.
    return static_cast<Int>(v);
  }
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    std::int64_t v = 0;
    const char* first = s.data();
    const char* last = s.data() + s.size();
    // from_chars accepts a leading minus but no plus, so a plus is stepped over: "+7" reads as 7.
    if (first != last && *first == '+') ++first;
    auto [end, ec] = std::from_chars(first, last, v);
    // Reached by digits that do not fit even 64 bits; testing it before the general check gives
    // them the range message and not "not a whole number".
    if (ec == std::errc::result_out_of_range) throw outOfRange("\"" + s + "\"");
    // end != last refuses text with something left over, such as "12a" or "7.0". Empty text and a
    // lone "+" fail as well, and so does a leading space, because from_chars skips no white space.
    if (ec != std::errc() || end != last || first == last) throw RecordError("", "the text \"" + s + "\" is not a whole number");
    // The text is parsed as 64 bits whatever Int is, so the narrower range is checked here:
    // "3000000000" parses but does not fit a 32-bit field.
    if (v < lo || v > hi) throw outOfRange("\"" + s + "\"");
    return static_cast<Int>(v);
  }
  throw RecordError("", std::string("expected a whole number, found ") + JsonKind(j));
}

}  // namespace

void ReadValue(const nlohmann::json& j, std::int32_t& out) { out = ReadWhole<std::int32_t>(j, "a 32-bit integer"); }

void ReadValue(const nlohmann::json& j, std::int64_t& out) { out = ReadWhole<std::int64_t>(j, "a 64-bit integer"); }

// Takes any JSON number or the decimal text of one. The value is held as a double until its range
// is known, then rounded to the nearest float, so loss of precision is accepted while loss of
// range is an error.
void ReadValue(const nlohmann::json& j, float& out) {
  double v = 0;
  if (j.is_number()) {
    v = j.get<double>();
  } else if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be used up: "1.5" passes, while "1.5x" and empty text are refused.
    if (ec != std::errc() || end != s.data() + s.size() || s.empty())
      throw RecordError("", "the text \"" + s + "\" is not a number");
  } else {
    throw RecordError("", std::string("expected a number, found ") + JsonKind(j));
  }
  // Has to precede the narrowing cast, which is undefined for a double beyond the float range,
  // such as 1e39. It also stops the texts "inf" and "nan", which from_chars parses without an
  // error.
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
    throw RecordError("", j.dump() + " is out of range for a 32-bit float");
  out = static_cast<float>(v);
}

// Numbers and booleans become their JSON spelling: 42 gives "42" and true gives "true". Objects,
// arrays and a null passed in directly are errors; nulls of nullable fields are dealt with
// earlier, in the std::optional overload.
void ReadValue(const nlohmann::json& j, std::string& out) {
  if (j.is_string()) {
    out = j.get<std::string>();
  } else if (j.is_number() || j.is_boolean()) {
    // The service sends some ids as numbers where its records keep texts.
    out = j.dump();
  } else {
    throw RecordError("", std::string("expected a text, found ") + JsonKind(j));
  }
}

}  // namespace net
