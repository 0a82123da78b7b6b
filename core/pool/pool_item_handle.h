#pragma once
// PoolItemHandle<T>: a value that remembers a lent item together with the using sequence
// of the loan it saw. It stays valid until that item goes back to its pool; from then on
// it is invalid for good, also after the item is lent again (the new loan has another
// sequence). The handle neither owns the item nor returns it: it keeps it weakly, and an
// item that no longer exists reads as invalid too.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "core/base/type_name.h"
#include "core/log/log.h"
#include "core/pool/pool_item.h"
#include "core/pool/sequenced_handle.h"

namespace pool_detail {
struct UsingSeqOfItem {
  template <class T>
  std::uint32_t operator()(const T& item) const {
    return item.GetUsingSeq();
  }
};
}  // namespace pool_detail

template <class T>
class PoolItemHandle : public SequencedHandle<T, pool_detail::UsingSeqOfItem> {
  using Base = SequencedHandle<T, pool_detail::UsingSeqOfItem>;

 public:
  // The empty handle.
  PoolItemHandle() = default;

  // Keeps the item and its current sequence; an item that is absent or not lent
  // (sequence 0) gives the empty handle.
  PoolItemHandle(const std::shared_ptr<T>& item) : Base(item) {}  // NOLINT: implicit like the item itself

  // True while the kept item exists and still carries the kept sequence. An item that
  // fails to report its sequence is logged (its type, "\n", the error) and reads invalid.
  bool Validate() const {
    try {
      return this->Current();
    } catch (const std::exception& e) {
      LOG::Error(core::TypeNameOf<T>() + "\n" + e.what(), true);
      return false;
    }
  }

  // The kept item while the handle is valid, else null.
  std::shared_ptr<T> handle() const {
    if (!Validate()) return nullptr;
    return this->Lock();
  }

  // As Validate, without the error line.
  explicit operator bool() const {
    try {
      return this->Current();
    } catch (const std::exception&) {
      return false;
    }
  }
};

template <class T>
struct std::hash<PoolItemHandle<T>> {
  std::size_t operator()(const PoolItemHandle<T>& h) const noexcept { return h.GetHashCode(); }
};
