/*
 * Builds new text arrays from all or part of a given one, leaving the source unchanged and
 * answering a null array with std::nullopt before any other argument is looked at.
 */
#include "core/container/linq_s.h"

#include <algorithm>
#include <stdexcept>

std::optional<std::vector<LinqS::Text>> LinqS::ToStringList(const TextArray* array) {
  if (!array) return std::nullopt;
  std::vector<Text> list;
  list.reserve(array->size());
  for (const Text& s : *array) list.push_back(s);
  return list;
}

std::optional<LinqS::TextArray> LinqS::Skip(const TextArray* array, int InCount) {
  if (!array) return std::nullopt;
  const auto length = static_cast<long long>(array->size());
  // length is signed so that a negative count does not compare as a huge one and end up here. A
  // count equal to the length gives an empty array.
  if (InCount > length) throw std::invalid_argument("Skip: count above the array length");
  if (InCount < 0) throw std::out_of_range("Skip: negative count");
  return TextArray(array->begin() + InCount, array->end());
}

std::optional<LinqS::TextArray> LinqS::Take(const TextArray* array, int InCount) {
  if (!array) return std::nullopt;
  if (InCount < 0) throw std::invalid_argument("Take: negative count");
  // The result has InCount entries even when the source is shorter: taking 5 from 2 texts leaves
  // the last three default-constructed.
  TextArray out(static_cast<std::size_t>(InCount));
  const std::size_t n = std::min(out.size(), array->size());
  for (std::size_t i = 0; i < n; ++i) out[i] = (*array)[i];
  return out;
}

std::optional<LinqS::TextArray> LinqS::Where(const TextArray* array,
                                             const std::function<bool(const Text&)>& predicate) {
  if (!array) return std::nullopt;
  TextArray out;
  out.reserve(array->size());
  for (const Text& s : *array)
    if (predicate(s)) out.push_back(s);
  return out;
}
