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

#include "core/framework/type_name.h"
#include "core/log/log.h"
#include "core/pool/pool_item.h"

template <class T>
class PoolItemHandle {
 public:
  // The empty handle.
  PoolItemHandle() = default;

  // Keeps the item and its current sequence; an item that is absent or not lent
  // (sequence 0) gives the empty handle.
  PoolItemHandle(const std::shared_ptr<T>& item) {  // NOLINT: implicit like the item itself
    if (!item) return;
    std::uint32_t seq = item->GetUsingSeq();
    if (seq == 0) return;
    _handleSeq = seq;
    _handleObj = item;
    _identity = item.get();
  }

  // True while the kept item exists and still carries the kept sequence. An item that
  // fails to report its sequence is logged (its type, "\n", the error) and reads invalid.
  bool Validate() const {
    std::shared_ptr<T> item = _handleObj.lock();
    if (!item) return false;
    try {
      return item->GetUsingSeq() == _handleSeq;
    } catch (const std::exception& e) {
      LOG::Error(core::TypeNameOf<T>() + "\n" + e.what(), true);
      return false;
    }
  }

  // The kept item while the handle is valid, else null.
  std::shared_ptr<T> handle() const {
    if (!Validate()) return nullptr;
    return _handleObj.lock();
  }

  // Makes this handle empty; the item is neither returned nor told.
  void Release() {
    _handleSeq = 0;
    _handleObj.reset();
    _identity = nullptr;
  }

  // As Validate, without the error line.
  explicit operator bool() const {
    std::shared_ptr<T> item = _handleObj.lock();
    if (!item) return false;
    try {
      return item->GetUsingSeq() == _handleSeq;
    } catch (const std::exception&) {
      return false;
    }
  }

  // Equal when both keep the same item (by identity) and the same sequence.
  bool Equals(const PoolItemHandle& o) const { return _identity == o._identity && _handleSeq == o._handleSeq; }
  bool operator==(const PoolItemHandle& o) const { return Equals(o); }
  bool operator!=(const PoolItemHandle& o) const { return !Equals(o); }

  std::size_t GetHashCode() const {
    return std::hash<const void*>()(_identity) * 31u + std::hash<std::uint32_t>()(_handleSeq);
  }

  std::uint32_t seq() const { return _handleSeq; }

 private:
  std::uint32_t _handleSeq = 0;
  std::weak_ptr<T> _handleObj;
  // The item's address, for identity and hashing only; never dereferenced.
  const void* _identity = nullptr;
};

template <class T>
struct std::hash<PoolItemHandle<T>> {
  std::size_t operator()(const PoolItemHandle<T>& h) const noexcept { return h.GetHashCode(); }
};
