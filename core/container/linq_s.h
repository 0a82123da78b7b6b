#pragma once
// LinqS: the few sequence functions the framework wants on arrays and lists, done with
// plain loops. Arrays of text hold nullable entries (an absent entry is null), and an
// absent input array or list (a null pointer) gives an absent result, or false for
// Contains.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class LinqS {
 public:
  using Text = std::optional<std::string>;
  using TextArray = std::vector<Text>;

  // A new list holding the elements in order.
  static std::optional<std::vector<Text>> ToStringList(const TextArray* array);
  // The elements from index InCount on. An InCount above the length is misuse
  // (std::invalid_argument), a negative one too (std::out_of_range).
  static std::optional<TextArray> Skip(const TextArray* array, int InCount);
  // Exactly InCount elements: the first min(InCount, length), the rest null. A negative
  // InCount is misuse (std::invalid_argument).
  static std::optional<TextArray> Take(const TextArray* array, int InCount);
  // The elements for which the predicate holds, in order.
  static std::optional<TextArray> Where(const TextArray* array, const std::function<bool(const Text&)>& predicate);

  // True at the first element equal to value (two nulls are equal).
  template <class T>
  static bool Contains(const std::vector<T>* array, const T& value) {
    if (!array) return false;
    for (const T& element : *array)
      if (element == value) return true;
    return false;
  }

  // A new array with the list's elements in order.
  template <class T>
  static std::optional<std::vector<T>> ToArray(const std::vector<T>* list) {
    if (!list) return std::nullopt;
    std::vector<T> out;
    out.reserve(list->size());
    for (const T& element : *list) out.push_back(element);
    return out;
  }
};
