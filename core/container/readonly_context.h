#pragma once
// ReadonlyContext<T>: read-only access to a list it does not own (the list may be absent).
// ReadonlyContextExtension::AddRange appends a context's elements to another list.

#include <cstddef>
#include <stdexcept>
#include <vector>

template <class T>
struct ReadonlyContext {
  // A value-type enumerator over the list: MoveNext, Current, Reset (start again), Dispose.
  struct Enumerator {
    Enumerator() = default;
    explicit Enumerator(const std::vector<T>* list) : Reference(list) {}

    bool MoveNext() {
      if (!Reference || IterReference > Reference->size()) return false;
      ++IterReference;
      return IterReference <= Reference->size();
    }
    const T& Current() const {
      if (!Reference || IterReference == 0 || IterReference > Reference->size())
        throw std::logic_error("Enumeration has either not started or has already finished.");
      return (*Reference)[IterReference - 1];
    }
    void Reset() { IterReference = 0; }
    void Dispose() { Reference = nullptr; }

    const std::vector<T>* Reference = nullptr;
    std::size_t IterReference = 0;  // one past the current element; 0 before the first
  };

  ReadonlyContext() = default;
  explicit ReadonlyContext(const std::vector<T>* list) : Reference(list) {}
  ReadonlyContext(const std::vector<T>& list) : Reference(&list) {}  // NOLINT: a view of it

  bool isValidReference() const { return Reference != nullptr; }

  // The list's element; std::out_of_range outside the list (or without one).
  const T& operator[](int index) const {
    if (!Reference || index < 0) throw std::out_of_range("Index was out of range.");
    return Reference->at(static_cast<std::size_t>(index));
  }
  // The list's count; 0 without a list.
  int Count() const { return Reference ? static_cast<int>(Reference->size()) : 0; }

  Enumerator GetEnumerator() const { return Enumerator(Reference); }

  using const_iterator = typename std::vector<T>::const_iterator;
  const_iterator begin() const { return Reference ? Reference->begin() : const_iterator(); }
  const_iterator end() const { return Reference ? Reference->end() : const_iterator(); }

  const std::vector<T>* Reference = nullptr;
};

struct ReadonlyContextExtension {
  // Appends every element of the context's list, in order (nothing without a list).
  template <class T>
  static void AddRange(std::vector<T>& target, const ReadonlyContext<T>& context) {
    if (!context.Reference) return;
    target.insert(target.end(), context.Reference->begin(), context.Reference->end());
  }
};
